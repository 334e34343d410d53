// The dialog that shows a server's web page.
// It has a process of its own, since the workbench must run without its library.
#include "Gui/Servers/WebPage/ManageKestServerDialog.h"
#include "Host/MainWindow.h"
#include "tests/Gui/Servers/TestServers.h"
#include "tests/Harness/HostTest.h"

#include <QtCore/QVariant>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMainWindow>

namespace CindralGui {
namespace {

using ServerWebPage = Testing::HostTest;

TEST_F(ServerWebPage, ShowsThePageOfARealServer)
{
    const Testing::UploadServer server("page");
    ManageKestServerDialog dialog(Host::mainWindow(), QString("http://127.0.0.1:%1/").arg(server.port()));
    dialog.show();
    const QWidget* view = dialog.layout()->itemAt(0)->widget();
    EXPECT_TRUE(Testing::waitUntil([view] { return view->property("title") == "Kest status"; }, 90000));
    Testing::settle(1000);
    Testing::screenshot("server-web-page");
}

} // namespace
} // namespace CindralGui
