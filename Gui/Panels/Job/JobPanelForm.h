// The widgets of the Job panel, and which of them show and work for which stock.
// The panel's widget owns them all.
#pragma once

#include "Gui/Panels/Job/StepRepeat.h"

#include <QtCore/QCoreApplication>

#include <vector>

class QAbstractButton;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTextEdit;
class QWidget;

namespace CindralGui {

class LengthField;

class JobPanelForm {
    Q_DECLARE_TR_FUNCTIONS(CindralGui::KestTabJob)

public:
    explicit JobPanelForm(QWidget* panel);

    StepRepeat::Entries entries() const;
    /// Refuses, with a warning by name, each field whose text is no number, and shows its value again.
    /// False when it refused one.
    bool checkEntries() const;
    /// Fills every field, with trailing zeros dropped. The choice between gap and offset stays the user's.
    void showStored(const StepRepeat::Entries& entries);
    /// Rewrites the fields whose value has been worked out anew, and those whose text is no number and counts
    /// as 0.
    void showResults(const StepRepeat::Entries& entries);
    void showStockType(bool tube);
    /// Of two values that follow from each other, only one can be typed.
    void enableEntries();
    /// The choice between the STEP model and the preview's faces widens the panel.
    void offerStepModel(bool offered);

    QPushButton* preview = nullptr;
    QCheckBox* showSlews = nullptr;
    QCheckBox* showStepModel = nullptr;
    QPushButton* rotatePreview = nullptr;

    QGroupBox* stepRepeat = nullptr;
    QRadioButton* byOffset = nullptr;
    QRadioButton* byGap = nullptr;
    QCheckBox* autoFill = nullptr;
    QCheckBox* center = nullptr;
    QCheckBox* avoidCutParts = nullptr;
    QCheckBox* commonLine = nullptr;
    QPushButton* apply = nullptr;
    QPushButton* deleteCopies = nullptr;

    QTextEdit* jobInfo = nullptr;
    QAbstractButton* makeJob = nullptr;
    QAbstractButton* send = nullptr;
    QAbstractButton* makeServiceJob = nullptr;

private:
    struct Column {
        QLabel* header = nullptr;
        LengthField* part = nullptr;
        LengthField* sheet = nullptr;
        QLineEdit* count = nullptr;
        LengthField* offset = nullptr;
        LengthField* gap = nullptr;
        LengthField* border = nullptr;
    };

    QLayout* makePreviewRow();
    QWidget* makeStepRepeatFrame();
    void addCaptions();
    Column addColumn(int index, const QString& axis, const QString& borderTip);
    void guardEntries(const Column& column, const QString& axis);
    void addOptions();
    QWidget* makeJobInfoFrame();
    QLayout* makeActionRow(QWidget* panel);

    QScrollArea* m_scroller = nullptr;
    QGridLayout* m_grid = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_sheetCaption = nullptr;
    std::vector<QLabel*> m_unitLabels;
    Column m_x;
    Column m_y;
    /// The one that the fields were filled in, whatever the preferences say by now.
    double m_unit = 1.0;
    bool m_tube = false;
};

} // namespace CindralGui
