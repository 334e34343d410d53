// The text tool: follows the selection, hands each edit to its targets,
// and remembers their first state for the question at the end.
#include "Gui/EditTools/Text/TextToolTaskBox.h"

#include "App/Preferences.h"
#include "App/Text/KestFontHelper.h"
#include "App/Text/TextAlignment.h"
#include "Geometry/Units.h"
#include "Gui/DocData/TypedNumbers.h"
#include "Gui/EditTools/ComboTabs.h"
#include "Gui/EditTools/Text/TextEdits.h"
#include "Host/Dialogs.h"
#include "Host/MainWindow.h"
#include "Host/Selection.h"
#include "Support/ScopeGuard.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

#include <algorithm>

namespace CindralGui {

using Cindral::KestFontHelper;
using Cindral::Text;
using Cindral::TextObject;

namespace {

// Takes the selected texts as targets, snapshots them and fills the controls from them. Each
// control's handler turns its value into a function on a Text, and editTargets reads every target,
// runs the function and writes the result back. m_filling keeps the filling of controls from
// counting as an edit, and m_busy keeps the box from following selection changes of its own
// making. Snapshots pile up in the order of selection: a text's earliest one is what Undo
// restores, and the latest of all is the model for lists that have no entry.
template <typename List, typename Test>
void eraseIf(List& list, const Test& test)
{
    list.erase(std::remove_if(list.begin(), list.end(), test), list.end());
}

} // namespace

TextToolTaskBox::TextToolTaskBox(QWidget* parent)
    : ToolTaskBox(Host::Document::active(), tr("Text"), Host::icon("Draft_Draft"), parent),
      m_inches(Cindral::Preferences::showsInches())
{
    // The order matters: the controls must exist before they are connected, and the first fill
    // needs them too.
    setupUi();
    connectControls();
    onSelectionChanged();
    m_connections.push_back(Host::Selection::onChanged([this](const auto&) { onSelectionChanged(); }));
    m_connections.push_back(
        Host::Events::onObjectDeleted([this](const Host::Object& object) { forget(object); }));
}

void TextToolTaskBox::accept()
{
    // Process and Job stay off here. restoreTabs() decides about them when release() runs.
    enableTabs(true, false);
}

void TextToolTaskBox::reject()
{
    // True means that the changes were kept or that no document is active; the tabs are then left
    // to release().
    if (!saveChanges())
        enableTabs(true, false);
}

void TextToolTaskBox::finish()
{
    // The host deletes the box only some time after release() has called this, so connections and
    // targets go now and not with the box.
    m_connections.clear();
    m_targets.clear();
}

void TextToolTaskBox::onSelectionChanged()
{
    const Host::Document active = Host::Document::active();
    // editTargets changes the selection while it loops over m_targets. Without the check on
    // m_busy, such a change could rebuild the list under that loop.
    if (m_busy || !active)
        return;
    const Support::ScopedValue filling(m_filling, true);

    // With nothing selected the targets stay, so the user can clear the highlight to see the text.
    const std::vector<Host::Object> selected = Host::Selection::objects(active);
    if (!selected.empty())
        m_targets.clear();
    for (const Host::Object& object : selected) {
        if (const auto text = TextObject::from(object)) {
            m_targets.push_back(*text);
            takeSnapshot(*text);
        }
    }
    // This also covers targets kept from an earlier selection, which may no longer be texts.
    eraseIf(m_targets, [](const TextObject& target) { return !Cindral::isText(target); });

    if (m_targets.size() > 1)
        fillForMultipleObjects(m_targets.front().read());
    else if (m_targets.size() == 1)
        fillFromObject(m_targets.front().read());
}

void TextToolTaskBox::onTextChanged()
{
    if (m_filling)
        return;
    // Font and size come from the panel and not from the snapshot, so a text without such entries
    // gets what the user sees. A height of 5 at factor 1.4 is stored as 7.
    Text model = lastSnapshot().text;
    const std::string font = fontFile(m_font->currentText());
    model.fontNames = {font};
    model.fontSizes = {millimetres(m_size->currentText()) * Cindral::sizeFactorOf(font)};
    const std::string lines = m_editor->toPlainText().toStdString();
    editTargets([&](Text& text) { setEditorText(text, lines, model); });
}

void TextToolTaskBox::fontChanged(const QString& family)
{
    applyFormat(Format::Font, family);
}

void TextToolTaskBox::comboFontSizeChanged(const QString& text)
{
    // Text that is no number counts as 0, so it is turned away here together with 0 and negative
    // sizes.
    if (millimetres(text) <= 0.0)
        return;
    applyFormat(Format::Size, text);
    // A size typed otherwise than the list writes it, such as "12,5", is listed once, as the others are.
    showSize(typedNumber(text).value_or(0.0));
    // showSize has made the list's spelling current. For a typed "12,5" that is "12.500", so the
    // typed entry goes; a chosen "5.000" is equal and stays.
    if (m_size->currentText() != text)
        m_size->removeItem(m_size->findText(text));
}

// Switching a style off keeps the family of each line. Switching it on goes through fontChanged,
// so all targets take the family shown in the panel. With a name that is not listed, nothing
// happens.
void TextToolTaskBox::styleToggled(const QPushButton& button, Format off)
{
    if (!button.isChecked())
        applyFormat(off);
    else if (m_font->findText(m_font->currentText()) >= 0)
        fontChanged(m_font->currentText());
}

void TextToolTaskBox::alignmentChanged()
{
    const int index = m_alignment->currentIndex();
    if (m_filling || m_targets.size() != 1 || index < 0 || index > 8)
        return;
    editTargets([index](Text& text) {
        // The reverse of fillFromObject's sum: 7 gives horizontal 1 and vertical 2, "Bottom
        // Center". editTargets then arranges the lines by these values.
        text.horizJustification = static_cast<Cindral::HorizJustification>(index % 3);
        text.vertJustification = static_cast<Cindral::VertJustification>(index / 3);
    });
}

void TextToolTaskBox::applyFormat(Format kind, const QString& value)
{
    if (m_targets.empty())
        return;
    switch (kind) {
    case Format::Font: {
        const std::string font = fontFile(value);
        const Cindral::BaseFont base = KestFontHelper::instance().getCindralBaseFontName(font);
        // The box does not refill itself after its own edit, so the buttons have to follow the new
        // font here. Their checked state stays.
        m_bold->setEnabled(base.boldAvailable);
        m_italic->setEnabled(base.italicAvailable);
        editTargets([&](Text& text) { setFontFile(text, font); });
        break;
    }
    case Format::Size: editTargets([&](Text& text) { setCapitalHeight(text, millimetres(value)); }); break;
    case Format::BoldOff: editTargets(removeBold); break;
    case Format::ItalicOff: editTargets(removeItalic); break;
    }
}

void TextToolTaskBox::editTargets(const std::function<void(Text&)>& edit)
{
    // Targets can have stopped being texts since the selection was taken, so this is checked
    // before each edit.
    eraseIf(m_targets, [](const TextObject& target) { return !Cindral::isText(target); });
    if (m_targets.empty())
        return;
    const Support::ScopedValue busy(m_busy, true);
    // Each target is added again after its write. The selection thus ends up as the targets, even
    // if the user had cleared it.
    Host::Selection::clear(m_targets.front().document());
    for (const TextObject& target : m_targets) {
        // Marked before the edit, so the text counts as changed even if the edit or the write
        // throws.
        markChanged(target);
        Text text = target.read();
        edit(text);
        if (m_targets.size() == 1)
            alignText(text, text.horizJustification, text.vertJustification);
        target.write(text);
        Host::Selection::add(target);
    }
}

std::string TextToolTaskBox::fontFile(const QString& family) const
{
    return KestFontHelper::instance().getCindralFontFileName(family.toStdString(), m_bold->isChecked(),
                                                             m_italic->isChecked());
}

double TextToolTaskBox::millimetres(const QString& sizeText) const
{
    // In inches, "0.2" gives 5.08. Text that is no number gives 0.
    return typedNumber(sizeText).value_or(0.0) * (m_inches ? Geometry::kMmPerInch : 1.0);
}

void TextToolTaskBox::takeSnapshot(const TextObject& object)
{
    m_snapshots.push_back({false, object, object.read()});
}

void TextToolTaskBox::markChanged(const Host::Object& object)
{
    // Only the first snapshot, so that No leads back to the state of the first selection.
    const auto first = std::find_if(m_snapshots.begin(), m_snapshots.end(),
                                    [&](const AnnotationSnapshot& each) { return each.object == object; });
    if (first != m_snapshots.end())
        first->changed = true;
}

void TextToolTaskBox::forget(const Host::Object& object)
{
    // The host gives the name to the next new text, which must not inherit this one's edits or snapshot.
    eraseIf(m_targets, [&](const TextObject& target) { return target == object; });
    eraseIf(m_snapshots, [&](const AnnotationSnapshot& each) { return each.object == object; });
}

TextToolTaskBox::AnnotationSnapshot TextToolTaskBox::lastSnapshot() const
{
    return m_snapshots.empty() ? AnnotationSnapshot() : m_snapshots.back();
}

TextToolTaskBox::AnnotationSnapshot TextToolTaskBox::findSnapshot(const Host::Object& object) const
{
    const std::string label = object.label();
    // The object of a snapshot may be gone, so exists() comes before label(). With several
    // snapshots of one text, the earliest is returned.
    for (const AnnotationSnapshot& snapshot : m_snapshots)
        if (snapshot.object.exists() && snapshot.object.label() == label)
            return snapshot;
    return {};
}

bool TextToolTaskBox::saveChanges()
{
    const Host::Document active = Host::Document::active();
    if (!active)
        return true;
    // Changes in a document that is not the active one are neither asked about nor undone.
    const auto needsAnswer = [&](const AnnotationSnapshot& snapshot) {
        return snapshot.changed && snapshot.object.document() == active && Cindral::isText(snapshot.object);
    };
    if (std::any_of(m_snapshots.begin(), m_snapshots.end(), needsAnswer)) {
        // About the texts, not the file: the tool closes either way, and its buttons say what becomes of
        // them.
        enum Answer { Keep, Undo };
        const int answer =
            Host::choose(tr("Cancel Text"), tr("Undo the changes made to the texts, or keep them?"),
                         {tr("Keep Changes"), tr("Undo Changes")}, Keep);
        // Any other answer keeps the changes, and the snapshots stay as well.
        if (answer != Undo)
            return true;
        // markChanged marks only the first snapshot of a text, so later ones from selecting it
        // again do not overwrite the restored state.
        for (const AnnotationSnapshot& snapshot : m_snapshots)
            if (needsAnswer(snapshot))
                snapshot.object.write(snapshot.text);
    }
    // Reached after an undo, or when nothing needed an answer. Without snapshots, another call has
    // nothing to ask about.
    m_snapshots.clear();
    return false;
}

} // namespace CindralGui
