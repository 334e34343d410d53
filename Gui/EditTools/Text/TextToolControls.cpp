// The controls of the text tool:
// building them, and filling them from the selected texts.
#include "Gui/EditTools/Text/TextToolTaskBox.h"

#include "App/Text/KestFontHelper.h"
#include "Geometry/Units.h"
#include "Gui/DocData/TypedNumbers.h"
#include "Gui/EditTools/Text/TextEdits.h"
#include "Host/Error.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

namespace CindralGui {
namespace {

using Cindral::KestFontHelper;

// Builds the controls of the text tool, connects them to the handlers that edit the texts, and
// shows a text's stored values in them. setupUi has to run before connectControls, which uses the
// widgets it creates. The style buttons, font and size are connected to signals that only the
// user's action sends, so filling them starts no edit. The editor and the alignment also signal
// when the box fills them, and their handlers rely on m_filling to ignore that. A single text
// fills the editor, while several share a notice there and show the format of the first.
constexpr int kRowHeight = 25;
constexpr int kComboWidth = 80;

/// A line smaller than this has no size to show.
constexpr double kLeastSize = 0.001;

QString sizeText(double size)
{
    return QString::number(size, 'f', 3);
}

QPushButton* makeStyleButton(const QString& caption, const char* name, bool italic)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setAutoDefault(false);
    button->setFixedSize(kRowHeight, kRowHeight);

    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, Qt::darkBlue);
    // setColor without a group sets the colour for all groups, so the grey for disabled buttons
    // has to come after it.
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, Qt::darkGray);
    button->setPalette(palette);

    QFont font = button->font();
    font.setWeight(QFont::Bold);
    font.setItalic(italic);
    button->setFont(font);
    return button;
}

QComboBox* makeCombo(const char* name, const QStringList& entries, const QString& current)
{
    auto* combo = new QComboBox;
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->addItems(entries);
    // findText gives -1 for an entry that is not listed; the first entry is shown then.
    combo->setCurrentIndex(std::max(0, combo->findText(current)));
    return combo;
}

QComboBox* makeSizeCombo(bool inches)
{
    // The steps are whole numbers, so no rounding error adds up: 0.100 to 1.900 in inches, 1.000
    // to 50.000 in millimetres. All entries have three decimals, because sizes are looked up by
    // their text.
    QStringList sizes;
    for (int step = inches ? 1 : 2; step <= (inches ? 19 : 100); ++step)
        sizes << sizeText(step * (inches ? 0.1 : 0.5));
    QComboBox* combo = makeCombo("comboFontSize", sizes, sizeText(inches ? 0.2 : 5.0));
    // Return puts a typed size into the list before textActivated is sent. comboFontSizeChanged
    // relies on this when it removes a spelling that differs from the list's.
    combo->setInsertPolicy(QComboBox::InsertAlphabetically);
    // Completing a typed "1" to "10.000" would apply a size that nobody asked for.
    combo->setCompleter(nullptr);
    combo->setFixedSize(kComboWidth, kRowHeight);
    return combo;
}

} // namespace

QStringList TextToolTaskBox::fontNameList()
{
    const KestFontHelper& fonts = KestFontHelper::instance();
    QStringList names;
    for (int i = 0; i < fonts.getCindralFontCount(); ++i)
        names << QString::fromStdString(fonts.getCindralFontName(i));
    return names;
}

void TextToolTaskBox::setupUi()
{
    setObjectName("TextToolTaskBox");

    m_bold = makeStyleButton(tr("B"), "buttonBold", false);
    m_italic = makeStyleButton(tr("I"), "buttonItalic", true);
    m_size = makeSizeCombo(m_inches);
    // A text without height would have no outline to cut, so a size of 0 or below is refused as well.
    guardNumberField(m_size->lineEdit(), tr("Size"), NumberKind::Positive);

    m_font = makeCombo("comboFont", fontNameList(), tr("Arial"));
    // A typed name does not join the list, so styleToggled can tell by a search whether the shown
    // name is a real entry.
    m_font->setInsertPolicy(QComboBox::NoInsert);
    m_font->setMinimumSize(100, 0);

    // Never chosen by the user: it follows the selected text.
    m_alignment =
        makeCombo("comboAlignment",
                  {tr("Top Left"), tr("Top Center"), tr("Top Right"), tr("Middle Left"), tr("Middle Center"),
                   tr("Middle Right"), tr("Bottom Left"), tr("Bottom Center"), tr("Bottom Right")},
                  tr("Top Left"));
    m_alignment->setFixedSize(kComboWidth, kRowHeight);
    m_alignment->hide();

    m_editor = new QTextEdit;
    m_editor->setObjectName("textEditor");
    m_editor->setAcceptRichText(false);
    m_editor->setLineWrapMode(QTextEdit::NoWrap);

    auto* styleRow = new QHBoxLayout;
    styleRow->setAlignment(Qt::AlignLeft);
    for (QWidget* control : std::initializer_list<QWidget*>{m_bold, m_italic, m_alignment, m_size})
        styleRow->addWidget(control);
    styleRow->addWidget(new QLabel(m_inches ? tr("in") : tr("mm")));

    auto* group = new QGroupBox;
    auto* rows = new QVBoxLayout(group);
    rows->addLayout(styleRow);
    rows->addWidget(m_font);
    rows->addWidget(m_editor);

    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(group);
    // The box itself is given the focus when the dialog opens, and passes it on to the editor.
    setFocusProxy(m_editor);
}

void TextToolTaskBox::connectControls()
{
    using Host::guarded;
    connect(m_editor->document(), &QTextDocument::contentsChange, this, guarded([this] { onTextChanged(); }));
    connect(m_bold, &QPushButton::clicked, this, guarded([this] { buttonBoldToggled(); }));
    connect(m_italic, &QPushButton::clicked, this, guarded([this] { buttonItalicToggled(); }));
    connect(m_font, &QComboBox::textActivated, this,
            guarded<QString>([this](const QString& text) { fontChanged(text); }));
    connect(m_size, &QComboBox::textActivated, this,
            guarded<QString>([this](const QString& text) { comboFontSizeChanged(text); }));
    connect(m_alignment, qOverload<int>(&QComboBox::currentIndexChanged), this,
            guarded([this] { alignmentChanged(); }));
}

void TextToolTaskBox::keyPressEvent(QKeyEvent* event)
{
    // Return confirms a typed size or font. Passed on, it would press the task panel's OK as well.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        QWidget::keyPressEvent(event);
}

void TextToolTaskBox::fillFromObject(const Cindral::Text& text)
{
    // Done before the early return, since fillForMultipleObjects may have switched both off.
    m_editor->setEnabled(true);
    m_alignment->setEnabled(true);
    if (text.labelText.empty())
        return;
    m_editor->setPlainText(QString::fromStdString(editorText(text)));

    double size = 0.0;
    for (std::size_t i = 0; i < text.getFragmentsCount() && size < kLeastSize; ++i)
        size = text.getFragment(i).size;
    showFormat(text.getFragment(0).fontName, size);
    // The entries run by rows of three: vertical 1 and horizontal 2 give 5, "Middle Right".
    // alignmentChanged takes the index apart in the same way, so the order of the entries must not
    // change.
    m_alignment->setCurrentIndex(static_cast<int>(text.vertJustification) * 3 +
                                 static_cast<int>(text.horizJustification));
}

void TextToolTaskBox::fillForMultipleObjects(const Cindral::Text& first)
{
    // Call this only while m_filling is set. Otherwise onTextChanged would take the notice for
    // typed words and write it into every target.
    m_editor->setPlainText(tr("<more than 1 text object selected>"));
    m_editor->setEnabled(false);
    m_alignment->setEnabled(false);
    if (!first.labelText.empty())
        showFormat(first.getFragment(0).fontName, first.getFragment(0).size);
}

void TextToolTaskBox::showFormat(const std::string& font, double storedSize)
{
    const Cindral::BaseFont base = KestFontHelper::instance().getCindralBaseFontName(font);
    const QString name = QString::fromStdString(base.name);
    // The first hit wins: the whole name regardless of case, then an entry that contains it, then
    // Arial. If all three fail, the combo keeps its present entry.
    for (const int index : {m_font->findText(name, Qt::MatchFixedString),
                            m_font->findText(name, Qt::MatchContains), m_font->findText(tr("Arial"))}) {
        if (index >= 0) {
            m_font->setCurrentIndex(index);
            break;
        }
    }
    m_bold->setChecked(base.bold);
    m_italic->setChecked(base.italic);
    m_bold->setEnabled(base.boldAvailable);
    m_italic->setEnabled(base.italicAvailable);
    // Reverses what the edits do when they store a size. With factor 1, a stored 12.7 shows as
    // 12.700 in millimetres and as 0.500 in inches.
    showSize(storedSize / base.sizeFactor / (m_inches ? Geometry::kMmPerInch : 1.0));
}

void TextToolTaskBox::showSize(double size)
{
    const QString text = sizeText(size);
    // The search is by text, so sizes that agree to three decimals share one entry.
    int index = m_size->findText(text);
    if (index < 0) {
        index = 0;
        // Stops at the first larger entry, which keeps the list ascending: 5.2 goes between 5.000
        // and 5.500. An entry that is no number counts as 0 and is passed over.
        while (index < m_size->count() && typedNumber(m_size->itemText(index)).value_or(0.0) <= size)
            ++index;
        m_size->insertItem(index, text);
    }
    m_size->setCurrentIndex(index);
}

void TextToolTaskBox::mergeFormat(const QTextCharFormat& format)
{
    // textCursor() returns a copy, so selecting the word below does not move the user's own
    // cursor.
    QTextCursor cursor = m_editor->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(format);
    // This makes the format hold for the characters typed next as well.
    m_editor->mergeCurrentCharFormat(format);
}

} // namespace CindralGui
