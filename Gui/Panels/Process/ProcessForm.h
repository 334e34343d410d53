// The widgets of the Process panel: its main page, and a page for each kind of editing.
// The panel's widget owns them all.
#pragma once

#include <QtCore/QCoreApplication>

#include <vector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWidget;

namespace CindralGui {

class LengthField;

/// The values are the ids of the main page's buttons.
enum class ProcessPage { Main = 0, Tabs = 1, LeadIns = 2, Offsets = 3, Cut2D = 4 };

class ProcessForm {
    Q_DECLARE_TR_FUNCTIONS(CindralGui::KestTabEdit)

public:
    struct EditPage {
        QLabel* hint = nullptr;
        /// Its ids are the click modes.
        QButtonGroup* modes = nullptr;
        QPushButton* done = nullptr;
        /// Null on a page whose changes cannot be taken back.
        QPushButton* cancel = nullptr;
    };

    explicit ProcessForm(QWidget* panel);

    void showPage(ProcessPage page) const;
    /// Rewrites the captions that name the unit.
    void showUnit(bool inches) const;
    void showKerfEnabled(bool enabled) const;

    QButtonGroup* entryButtons = nullptr;
    QCheckBox* kerfOn = nullptr;
    LengthField* kerf = nullptr;
    QGroupBox* roundTubeOptions = nullptr;

    EditPage tabs;
    LengthField* tabLength = nullptr;
    QPushButton* deleteAll = nullptr;
    QPushButton* resetTabs = nullptr;
    QGroupBox* automaticTabs = nullptr;
    QRadioButton* threeTabs = nullptr;
    QRadioButton* fourTabs = nullptr;

    EditPage leadIns;
    LengthField* leadInLength = nullptr;
    EditPage offsets;
    EditPage cut2D;

private:
    /// Returns the layout of the page's content.
    QVBoxLayout* addPage(const char* name, const QString& title);
    QPushButton* addEntry(QVBoxLayout& column, ProcessPage page, const QString& text, const QString& tip,
                          const char* icon) const;
    void addMainPage();
    void addTabsPage();
    void addLeadInsPage();
    void addOffsetsPage();
    void addCut2DPage();

    QVBoxLayout* m_column = nullptr;
    std::vector<QWidget*> m_pages;
    QLabel* m_kerfUnit = nullptr;
    QLabel* m_tabLengthCaption = nullptr;
    QLabel* m_leadInCaption = nullptr;
};

} // namespace CindralGui
