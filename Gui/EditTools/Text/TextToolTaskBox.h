// The text tool: edits the words, font, size and style of the selected texts, and shows each change at once.
// It creates no texts; they come from drawings.
#pragma once

#include "App/Text/TextObject.h"
#include "Host/Events.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

#include <functional>
#include <vector>

class QComboBox;
class QPushButton;
class QTextCharFormat;
class QTextEdit;

namespace CindralGui {

class TextToolTaskBox : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(CindralGui::TextToolTaskBox)

public:
    enum class Format { Font, Size, BoldOff, ItalicOff };

    /// A text as it was when it was selected.
    struct AnnotationSnapshot {
        bool changed = false;
        Cindral::TextObject object;
        Cindral::Text text;
    };

    /// Takes its targets from the selection, and switches the other tabs of the Combo View off.
    explicit TextToolTaskBox(QWidget* parent = nullptr);
    ~TextToolTaskBox() override;

    /// From now on, leaving the Tasks tab ends the editing. To be called once the box is shown, since showing
    /// it changes the tab too.
    void watchTabs();

    /// Keeps the changes.
    void accept();
    /// Asks whether to keep them.
    void reject();
    /// Stops following the host and gives the tabs back. The host deletes the box only some time after its
    /// dialog has closed, when the tabs may belong to the next tool.
    void release();

    /// `value` is a font's name, or a size in the panel's unit.
    void applyFormat(Format kind, const QString& value = {});
    void refreshFromSelection() { onSelectionChanged(); }
    /// Formats the editor's selected text, or else the word under its cursor.
    void mergeFormat(const QTextCharFormat& format);

    /// Asks once if any text was changed, and takes all changes back on No. True for Cancel, or without a
    /// document.
    bool saveChanges();
    /// Both give an empty snapshot when there is none. The second compares labels.
    AnnotationSnapshot lastSnapshot() const;
    AnnotationSnapshot findSnapshot(const Host::Object& object) const;

    static QStringList fontNameList();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setupUi();
    void connectControls();

    void onSelectionChanged();
    void fillFromObject(const Cindral::Text& text);
    void fillForMultipleObjects(const Cindral::Text& first);
    void showFormat(const std::string& font, double storedSize);
    void showSize(double size);

    void onTextChanged();
    void fontChanged(const QString& family);
    void comboFontSizeChanged(const QString& text);
    void buttonBoldToggled() { styleToggled(*m_bold, Format::BoldOff); }
    void buttonItalicToggled() { styleToggled(*m_italic, Format::ItalicOff); }
    void styleToggled(const QPushButton& button, Format off);
    void alignmentChanged();
    void slotTabChanged();

    /// Applies an edit to every target, and arranges the lines of a single one.
    void editTargets(const std::function<void(Cindral::Text&)>& edit);
    std::string fontFile(const QString& family) const;
    double millimetres(const QString& sizeText) const;

    void takeSnapshot(const Cindral::TextObject& object);
    void markChanged(const Host::Object& object);
    void forget(const Host::Object& object);

    QPushButton* m_bold = nullptr;
    QPushButton* m_italic = nullptr;
    QComboBox* m_font = nullptr;
    QComboBox* m_size = nullptr;
    QComboBox* m_alignment = nullptr;
    QTextEdit* m_editor = nullptr;

    const bool m_inches;
    const bool m_processTabWasEnabled;
    bool m_busy = false;    ///< The box itself changes the targets and the selection.
    bool m_filling = false; ///< The box fills its controls, which is no edit.
    bool m_released = false;

    std::vector<Cindral::TextObject> m_targets;
    std::vector<AnnotationSnapshot> m_snapshots;
    std::vector<Host::Connection> m_connections;
    QMetaObject::Connection m_tabConnection;
};

} // namespace CindralGui
