// The text box that shows a job's summary.
// Its one tab stop lines the values up behind their captions.
#include "Gui/Preview/JobSummaryView.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QTextEdit>

#include <algorithm>

namespace CindralGui {

QTextEdit* makeJobSummaryView()
{
    auto* view = new QTextEdit;
    view->setObjectName("previewJobInfo");
    view->setReadOnly(true);
    view->setFrameStyle(static_cast<int>(QFrame::Box) | QFrame::Sunken);
    view->setStyleSheet("QTextEdit {background-color: rgba(240,240,240,255);}");
    view->setMinimumHeight(40);
    view->setLineWrapMode(QTextEdit::NoWrap);

    // In a wide font the longest caption would push its value to the next stop.
    constexpr int kTabStop = 100;
    const QString longest = QCoreApplication::translate("CindralGui::KestTabJob", "Min Stock Length:");
    view->setTabStopDistance(std::max(kTabStop, view->fontMetrics().horizontalAdvance(longest + ' ')));
    return view;
}

} // namespace CindralGui
