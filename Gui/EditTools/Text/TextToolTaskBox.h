// The text tool: edits the words, font, size and style of the selected texts, and shows each change at once.
// It creates no texts; they come from drawings.
#pragma once

#include "App/Text/TextObject.h"
#include "Gui/EditTools/ToolTaskBox.h"
#include "Host/Events.h"

#include <functional>
#include <vector>

class QComboBox;
class QTextCharFormat;
class QTextEdit;

namespace CindralGui {

class TextToolTaskBox : public ToolTaskBox {
    Q_OBJECT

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

    /// Keeps the changes.
    void accept() override;
    /// Asks whether to keep them.
    void reject() override;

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
    void leave() override { reject(); }
    void finish() override;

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
    bool m_busy = false;    ///< The box itself changes the targets and the selection.
    bool m_filling = false; ///< The box fills its controls, which is no edit.

    std::vector<Cindral::TextObject> m_targets;
    std::vector<AnnotationSnapshot> m_snapshots;
    std::vector<Host::Connection> m_connections;
};

} // namespace CindralGui
