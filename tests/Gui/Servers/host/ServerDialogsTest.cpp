// The list of servers, discovery and sending, through the dialogs,
// against a real Avahi and a real HTTP server.
#include "App/Preferences.h"
#include "Gui/DocData/DocData.h"
#include "Gui/DocData/ManagerToolPaths.h"
#include "Gui/Servers/Discovery/DnsSdSearch.h"
#include "Gui/Servers/SelectKestserverDialog.h"
#include "Gui/Servers/SendDialog.h"
#include "Gui/Servers/SendProject.h"
#include "Gui/Servers/ServerList.h"
#include "Host/Commands.h"
#include "Host/MainWindow.h"
#include "Support/ScopeGuard.h"
#include "tests/Gui/Servers/TestServers.h"
#include "tests/Harness/HostTest.h"
#include "tests/Harness/Materials.h"

#include <QtCore/QDir>
#include <QtGui/QDesktopServices>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QTextBrowser>

namespace CindralGui {
namespace {

using namespace Testing;
using Cindral::Preferences::kServers;
using Cindral::Preferences::kWorkbench;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// The texts, with a star after those that have the default's icon.
std::vector<std::string> rows(const QDialog& dialog)
{
    // Icons cannot be compared, so both are drawn at the same size and their pixels compared.
    const QImage mark = QIcon(":/icons/Document.svg").pixmap(16).toImage();
    const auto* list = dialog.findChild<QListWidget*>();
    std::vector<std::string> texts;
    texts.reserve(list->count());
    for (int row = 0; row < list->count(); ++row)
        texts.push_back(list->item(row)->text().toStdString() +
                        (list->item(row)->icon().pixmap(16).toImage() == mark ? "*" : ""));
    return texts;
}

// Takes the first row with exactly this text, capitals included, which matters where names repeat.
// A missing row throws, as there would be no item to click on.
void pressRow(const QDialog& dialog, const QString& text)
{
    auto* list = dialog.findChild<QListWidget*>();
    const auto items = list->findItems(text, Qt::MatchExactly);
    if (items.isEmpty())
        throw std::runtime_error("no row " + text.toStdString());
    // The rectangle of an item is in the viewport's coordinates, so the click goes there and not
    // to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(items.first()).center());
}

void press(QDialog& dialog, const char* caption)
{
    click(findButton(caption, &dialog));
}

QLineEdit& field(QDialog& dialog, const char* name)
{
    return *find<QLineEdit>(name, &dialog);
}

// Its answer for a missing file differs from the empty string that UploadServer gives, so two
// missing files do not pass for equal ones.
std::string readFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "unreadable";
}

class ServerList : public HostTest {
protected:
    /// Runs the command, does this in its dialog, and closes it.
    void manage(const std::function<void(QDialog&)>& actions)
    {
        // The dialog is expected before the command that opens it runs. Rejecting it at the end
        // lets that command return.
        expectDialog([&actions](QDialog& dialog) {
            actions(dialog);
            dialog.reject();
        });
        Host::runCommand("Cindral_ManageKestServers");
    }

    /// Presses Manage, and gives what the desktop's browser is asked to open.
    static std::string pageOpened(QDialog& dialog)
    {
        QTextBrowser receiver; // Has a signal that takes a URL, which saves a class of our own.
        QUrl page;
        QObject::connect(&receiver, &QTextBrowser::anchorClicked, [&page](const QUrl& url) { page = url; });
        // Calls the signal by its name, for http alone. When no page is opened the result stays
        // empty.
        QDesktopServices::setUrlHandler("http", &receiver, "anchorClicked");
        press(dialog, "Manage");
        // The receiver is a local object, so the handler has to go before it does.
        QDesktopServices::unsetUrlHandler("http");
        return page.toString().toStdString();
    }
};

TEST_F(ServerList, ShowsAndDeletesTheSavedServers)
{
    // Two records share a name. The first has no address, so what happens to "KestOne" shows
    // whether both are looked at.
    saveKestServers({{{}, "KestOne"},
                     {{}, "Kest Tür", "two.local.", "10.0.0.2", 81, 1},
                     {{}, "KestOne", {}, "10.0.0.3", 80}});
    setDefaultKestServer("Kest Tür");
    manage([this](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Manage KestServers");
        // The same dialog serves for sending, where this button is shown.
        EXPECT_FALSE(findButton("Send", &dialog)->isVisible());
        EXPECT_THAT(rows(dialog), ElementsAre("KestOne", "Kest Tür*", "KestOne"));
        screenshot("servers-manage", &dialog);

        // Focus is given to a widget in the active window. The list gets it as if by the Tab key,
        // and the messages below show that this selects no row.
        QApplication::setActiveWindow(&dialog);
        dialog.findChild<QListWidget*>()->setFocus(Qt::TabFocusReason);
        for (const char* button : {"Delete", "Manage"}) {
            expectMessage("No KestServer selected.");
            press(dialog, button);
        }
        // Pressing a row makes it the default, so the star moves. Of the two rows called KestOne
        // this is the first, the one without an address.
        pressRow(dialog, "KestOne");
        EXPECT_THAT(rows(dialog), ElementsAre("KestOne*", "Kest Tür", "KestOne"));
        expectMessage("KestOne has no valid address.");
        EXPECT_EQ(pageOpened(dialog), "http://10.0.0.3:80/") << "each record of that name is tried";
        // Deletes by name, so both records go.
        press(dialog, "Delete");
        EXPECT_THAT(rows(dialog), ElementsAre("Kest Tür"));
    });
    // The remaining record moves from index 1 to 0 with all its fields, while the default keeps
    // the name that was pressed last.
    for (const auto& [key, value] : {std::pair{"Count", "1"},
                                     {"Default", "KestOne"},
                                     {"KS_Name0", "Kest Tür"},
                                     {"KS_Host0", "two.local."},
                                     {"KS_IP0", "10.0.0.2"},
                                     {"KS_Port0", "81"},
                                     {"KS_Manual0", "1"}})
        EXPECT_EQ(kServers.getString(key), value);
    // Linux lists the libraries a process has loaded here. Opening the page in the desktop's
    // browser must not bring in the one with this name.
    EXPECT_THAT(readFile("/proc/self/maps"), Not(HasSubstr("CindralServerWebPage")));
}

TEST_F(ServerList, ADamagedCountStillLoads)
{
    // Text and negative numbers count as none, and a huge number is cut to 1000. With "2" two
    // servers come back although no names are stored, so the count alone decides.
    for (const auto& [count, size] : {std::pair{"two", 0U}, {"-3", 0U}, {"2", 2U}, {"2000000000", 1000U}}) {
        kServers.setString("Count", count);
        EXPECT_EQ(loadKestServers().size(), size);
    }
}

TEST_F(ServerList, TheContextMenuDeletes)
{
    saveKestServers({{{}, "KestOne"}, {{}, "KestTwo"}});
    manage([](QDialog& dialog) {
        pressRow(dialog, "KestTwo");
        // The menu runs an event loop of its own until it closes, so the timer has to be set
        // before it opens and fires inside it. Closing the menu lets showContextMenu return.
        QTimer::singleShot(0, [&dialog] {
            auto* menu = dialog.findChild<QMenu*>();
            menu->actions().first()->trigger();
            menu->close();
        });
        dynamic_cast<SendDialog&>(dialog).showContextMenu({5, 5});
        EXPECT_THAT(rows(dialog), ElementsAre("KestOne"));
    });
}

TEST_F(ServerList, TheSelectionListsServersThatArriveWhileItIsOpen)
{
    FoundServers found;
    found.append({{}, "KestOne"});
    // Shown and not executed, so that the test goes on and can append a server while the dialog is
    // open.
    SelectKestserverDialog dialog(found, Host::mainWindow());
    dialog.show();
    found.append({{}, "kestone"});
    // The new row need not be there as soon as append returns. The names differ in their capitals
    // alone and still get a row each.
    EXPECT_TRUE(waitUntil([&dialog] { return rows(dialog).size() > 1; }));
    EXPECT_THAT(rows(dialog), ElementsAre("KestOne", "kestone"));
    pressRow(dialog, "kestone");
    // The index counts the found servers from 0, so the second one is 1.
    EXPECT_EQ(dialog.selectedIndex(), 1);
}

TEST_F(ServerList, ThePrintingReplyListsAnAnnouncement)
{
    FoundServers found;
    // A name that looks like a printf conversion has to reach both the console and the list
    // unchanged.
    dnssdBrowsePrintReply(found, 0, {2, 3, "%s", "_http._tcp.", "local."});
    EXPECT_THAT(consoleText(),
                HasSubstr("Add     2  3 local.                    _http._tcp.               %s"));
    EXPECT_EQ(found.all().at(0).serviceName, "%s");
}

// These tests talk to a message bus. A skip in SetUp keeps the body of the test from running, so
// without the test's own bus nothing is asked or started.
class Discovery : public ServerList {
protected:
    void SetUp() override
    {
        ServerList::SetUp();
        if (!busAddress.contains("cindral-test-bus"))
            GTEST_SKIP() << "Run it through ctest, which keeps it from this computer's own message bus.";
    }

    const QString busAddress = qEnvironmentVariable("DBUS_SYSTEM_BUS_ADDRESS");
};

TEST_F(Discovery, SaysSoWhenThereIsNoDaemon)
{
    saveKestServers({{{}, "KestOne", "kest-one.local.", "10.0.0.1", 8081}});
    // Add first warns and then still opens the selection, which is empty. Both dialogs are
    // expected in that order before Add is pressed.
    manage([this](QDialog& dialog) {
        expectDialog([](QDialog& warning) {
            EXPECT_THAT(
                dynamic_cast<QMessageBox&>(warning).text().toStdString(),
                testing::AllOf(HasSubstr("DNS Service is not running"), HasSubstr("press Add again")));
            screenshot("servers-no-dns", &warning);
            warning.accept();
        });
        expectDialog([](QDialog& selection) {
            EXPECT_THAT(rows(selection), testing::IsEmpty());
            EXPECT_THAT(find<QLabel>("foundServersHint", &selection)->text().toStdString(),
                        HasSubstr("No KestServer"));
            screenshot("servers-select-none", &selection);
            press(selection, "Cancel");
        });
        press(dialog, "Add");
        // With no daemon to ask for a newer address, the saved one is opened.
        pressRow(dialog, "KestOne");
        EXPECT_EQ(pageOpened(dialog), "http://10.0.0.1:8081/");
    });
    EXPECT_THAT(consoleText(), HasSubstr("DNSService call failed -65563"));
}

TEST_F(Discovery, FindsAndStoresTheServersThatAvahiAnnounces)
{
    // Declared before the network and so run after its programs have ended. It takes what follows
    // the first equals sign of the bus address as the path of the socket.
    const Support::ScopeExit removeSocket([this] { QFile::remove(busAddress.section('=', 1)); });
    const BackgroundProgram network(sourcePath("tests/Gui/Servers/private-network").c_str(),
                                    {temp.path().c_str()});
    if (network.firstLine() != "ready")
        GTEST_SKIP() << "Network namespaces are not allowed here.";

    // The space and the dot in this name are escaped in DNS-SD names, so it is found only if they
    // are decoded. The saved address, 99 at its end, is not the announced one, which ends in 22.
    saveKestServers({{{}, "Hall 2.kest", "kest-two.local.", "10.77.0.99", 8082}});
    manage([this](QDialog& dialog) {
        pressRow(dialog, "Hall 2.kest");
        EXPECT_EQ(pageOpened(dialog), "http://10.77.0.22:8082/") << "it has moved since it was saved";

        // QDir::System is needed to count sockets and pipes, whose entries here are links to no
        // real file.
        const auto openFiles = [] {
            return QDir("/proc/self/fd").entryList(QDir::System | QDir::Files).size();
        };
        // Counted after the first lookup, so whatever that opened for good is already included.
        const int filesBefore = openFiles();
        // The first round adds KestOne. The second picks a server that is already in the list,
        // which must not grow, so both rounds expect the same rows.
        for (const char* name : {"KestOne", "Hall 2.kest"}) {
            // Fires while Add is still searching, before the selection opens.
            QTimer::singleShot(1000, [] { screenshot("servers-searching"); });
            expectDialog([name](QDialog& selection) {
                // The order of the answers on the network is not fixed.
                EXPECT_THAT(rows(selection), testing::UnorderedElementsAre("KestOne", "Hall 2.kest"));
                screenshot("servers-select");
                // Pressing a row is enough to choose it; no button follows.
                pressRow(selection, name);
            });
            press(dialog, "Add");
            EXPECT_THAT(rows(dialog), ElementsAre("Hall 2.kest", "KestOne"));
        }
        // Two more searches must leave no connection open. There may be fewer files than before,
        // as others can close meanwhile.
        EXPECT_LE(openFiles(), filesBefore);
    });
    for (const auto& [key, value] : {std::pair{"KS_IP0", "10.77.0.99"},
                                     {"KS_Host1", "kest-one.local."},
                                     {"KS_IP1", "10.77.0.21"},
                                     {"KS_Port1", "8081"}})
        EXPECT_EQ(kServers.getString(key), value);
    for (const char* line :
         {"Found KestOne", "Skipped Printer", "Duplicate KestOne", "kest-one.local. IP 10.77.0.21"})
        EXPECT_THAT(consoleText(), HasSubstr(line));
}

class Send : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        // The document is saved under a name, so there is a file to send that the tests can
        // compare with the upload.
        document = Host::Document::create("Bracket");
        python("App.ActiveDocument.saveAs('" + temp.path("Bracket.FCStd") + "')");
        // KestOff comes first in the list and leads to a port where nothing listens. The default
        // is the second, real one, so a plain Send reaches the server.
        saveKestServers(
            {{{}, "KestOff", {}, "127.0.0.1", kClosedPort}, {{}, kName, {}, "127.0.0.1", server.port()}});
        setDefaultKestServer(kName);
        kWorkbench.setString("KS_username", "Ann");
    }

    // Without a name the default stays selected.
    void expectSendPressed(const QString& serverName = {})
    {
        expectDialog([serverName](QDialog& dialog) {
            if (!serverName.isEmpty())
                pressRow(dialog, serverName);
            press(dialog, "Send");
        });
    }
    void expectSuccess() { expectMessage(QString("Bracket sent successfully to ") + kName); }
    void expectWarning(const std::string& text)
    {
        expectDialog([text](QDialog& dialog) {
            const auto& box = dynamic_cast<QMessageBox&>(dialog);
            EXPECT_EQ(box.windowTitle(), "Warning");
            // As rich text the tags in the server's name would vanish from the message.
            EXPECT_EQ(box.textFormat(), Qt::PlainText);
            EXPECT_THAT(box.text().toStdString(), HasSubstr(text));
            dialog.accept();
        });
    }
    void expectCancelled()
    {
        expectDialog([](QDialog& dialog) { press(dialog, "Cancel"); });
    }
    void send(const UploadOptions& options = {}) const { sendProject(document, Host::mainWindow(), options); }
    // Counts how often the text stands in the log, which has one line for each request and each
    // part. Without an argument it counts the requests.
    int requests(const char* text = "POST /upload") const
    {
        return QByteArray(server.log().c_str()).count(text);
    }

    // A name that suffers if it is shown as rich text or goes through QString::arg once too often.
    // It must appear in each list and message as it stands here.
    static constexpr const char* kName = "<b>Kest</b> %1";
    UploadServer server;
    Host::Document document;
};

TEST_F(Send, UploadsTheSavedFileAndRemembersAllButThePassword)
{
    // Read as HTML, "<1 min" could be taken for the start of a tag and be lost from the preview.
    ManagerToolPaths::instance().getDocData(document).jobSummary = "Material:\tMild Steel\nJob Time:\t<1 min";
    expectDialog([](QDialog& dialog) {
        EXPECT_THAT(rows(dialog), ElementsAre("KestOff", std::string(kName) + '*'));
        QTest::keyClicks(&field(dialog, "passwordField"), "Sesame9");
        QTest::keyClicks(&field(dialog, "folderField"), "ACME");
        QTest::keyClicks(&field(dialog, "subFolderField"), "J7");
        EXPECT_THAT(field(dialog, "passwordField").displayText().toStdString(), Not(HasSubstr("Sesame9")));
        EXPECT_EQ(find<QLabel>("pathLabel", &dialog)->text(), "Path: /ann/acme/j7/Bracket.kest");
        EXPECT_THAT(find<QTextEdit>("previewJobInfo", &dialog)->toPlainText().toStdString(),
                    HasSubstr("<1 min"));
        screenshot("servers-send", &dialog);
        // Return in a field does the same as the Send button.
        QTest::keyClick(&field(dialog, "subFolderField"), Qt::Key_Return);
    });
    expectSuccess();
    // The progress is reported from within the upload, so this second send starts while the first
    // still runs. It has to return at once, without a dialog or a request.
    send({[this](qint64, qint64) {
        EXPECT_TRUE(Host::progressBar()->isVisible());
        send(); // Opens no second dialog.
    }});

    EXPECT_FALSE(Host::progressBar()->isVisible());
    EXPECT_EQ(requests(), 1);
    EXPECT_THAT(server.log(), HasSubstr("\"password\" | Sesame9\n"));
    EXPECT_TRUE(server.lastFile() == readFile(document.fileName()));
    EXPECT_EQ(kWorkbench.getString("KS_url"),
              "http://127.0.0.1:" + std::to_string(server.port()) + "/upload");
    // Saved as typed, though the path above shows them in lower case.
    EXPECT_EQ(kWorkbench.getString("KS_customer"), "ACME");
    EXPECT_EQ(kWorkbench.getString("KS_jobnumber"), "J7");
    // The fallback "missing" would come back if the key did not exist, so the key is there and
    // empty.
    EXPECT_EQ(kWorkbench.getString("KS_password", "missing"), "");
    EXPECT_THAT(consoleText(), Not(HasSubstr("Sesame9")));
}

TEST_F(Send, AsksBeforeOverwriting)
{
    const QString question = "Do you wish to overwrite the file on the server?";
    server.setMode("exists");
    // The first request asks not to overwrite. The server says that the file exists, and No ends
    // it there with one request in the log.
    expectSendPressed();
    expectMessage(question, "No");
    send();
    EXPECT_EQ(requests(), 1);

    expectSendPressed();
    expectMessage(question, "Yes");
    expectSuccess();
    send();
    // The log holds both runs: each began with "false", and the Yes alone led to a "true".
    EXPECT_EQ(requests("\"overwrite\" | false"), 2);
    EXPECT_EQ(requests("\"overwrite\" | true"), 1);
    EXPECT_TRUE(server.lastFile() == readFile(document.fileName()));

    // After an error status the answer is not trusted, and nothing is offered to overwrite.
    server.setMode("conflict");
    expectSendPressed();
    expectWarning("CONFLICT");
    send();
    EXPECT_EQ(requests("\"overwrite\" | false"), 3);
    EXPECT_EQ(requests("\"overwrite\" | true"), 1);
}

TEST_F(Send, EveryFailureEndsInAWarningAndSendWorksAfterwards)
{
    // "refused" is no answer of the test server but goes to KestOff. The other modes make the real
    // server misbehave.
    for (const auto& [mode, warning] : {std::pair<std::string, std::string>{"refused", "Connection refused"},
                                        {"reset", "Connection closed"},
                                        {"silent", "did not answer in time"},
                                        {"error-true", "INTERNAL SERVER ERROR"},
                                        {"garbage", "not understood"}}) {
        SCOPED_TRACE(mode);
        server.setMode(mode);
        const bool refused = mode == "refused";
        expectSendPressed(refused ? "KestOff" : kName);
        // The warning is copied by name because a structured binding could not be captured by
        // reference before C++20.
        expectDialog([&, warning = warning](QDialog& dialog) {
            const std::string text = dynamic_cast<QMessageBox&>(dialog).text().toStdString();
            EXPECT_THAT(text, HasSubstr(warning));
            EXPECT_THAT(text, HasSubstr(refused ? "KestOff" : kName)) << "names the server";
            if (refused) {
                EXPECT_THAT(text, HasSubstr("Nothing was sent"));
                screenshot("servers-send-refused", &dialog);
            }
            dialog.accept();
        });
        // One second is enough to see a silent server time out; the others get 30, so that a slow
        // computer does not turn their failure into a timeout.
        send({{}, std::chrono::seconds(mode == "silent" ? 1 : 30)});
        if (refused) {
            // Holds because "refused" is the first mode. After any other the log is no longer
            // empty.
            EXPECT_EQ(requests(), 0);
        }

        // The same server and settings must work right after each failure, so nothing of the
        // failed upload may be left behind.
        server.setMode("store");
        expectSendPressed(kName);
        expectSuccess();
        send();
    }
    // Tags and printf conversions are printed to the console as they are.
    EXPECT_THAT(consoleText(), HasSubstr("<b>%s%n</b>"));
}

TEST_F(Send, ADeletedServerGetsNothing)
{
    kWorkbench.setString("KS_url", "http://127.0.0.1:" + std::to_string(server.port()) + "/upload");
    const std::string url = kWorkbench.getString("KS_url");
    // Delete removes the selected default, which leaves no server selected although KestOff is
    // still listed. Send then warns and opens the dialog again, hence the Cancel below.
    expectDialog([](QDialog& dialog) {
        press(dialog, "Delete");
        press(dialog, "Send");
    });
    expectWarning("Please select a KestServer.");
    expectCancelled();
    send();

    // Now the URL leads to the deleted server, which does listen, so a request sent there would
    // show in the log.
    kWorkbench.setString("KS_url", url); // As if it had been deleted in the other dialog.
    expectSendPressed();
    expectWarning("Please select a KestServer.");
    expectCancelled();
    send();
    EXPECT_EQ(requests(), 0);
}

TEST_F(Send, AUrlSetByHandServesUntilAServerIsSelected)
{
    // With no list and no default, KS_url alone says where to send. There is no server name then,
    // so the message gives the host.
    kServers.clear();
    kWorkbench.setString("KS_url", "http://127.0.0.1:" + std::to_string(server.port()) + "/upload");
    expectSendPressed();
    expectMessage("Bracket sent successfully to 127.0.0.1");
    send();
}

TEST_F(Send, TheArrowKeysChangeTheServerAndAMissingUsernameKeepsTheEntries)
{
    kWorkbench.remove("KS_username");
    // KestOff is the first row, so one Down leads to the real server. That the upload succeeds
    // shows that the selection followed the key.
    setDefaultKestServer("KestOff");
    expectDialog([](QDialog& dialog) {
        QTest::keyClick(dialog.findChild<QListWidget*>(), Qt::Key_Down);
        field(dialog, "folderField").setText("acme");
        press(dialog, "Send");
    });
    expectWarning("Please fill in Username.");
    // The dialog comes back after the warning. Only the user name is filled in here, so "acme" in
    // the log was kept from the first try.
    expectDialog([](QDialog& dialog) {
        field(dialog, "usernameField").setText("bob");
        press(dialog, "Send");
    });
    expectSuccess();
    send();
    EXPECT_THAT(server.log(), HasSubstr("\"customer\" | acme\n"));
}

TEST_F(Send, TheJobPanelSendsAProjectOnceItIsMadeAndSaved)
{
    installStarterDatabase(temp);
    document.close();
    // A circle around 3, 3 with radius 2, the smallest drawing that makes a job.
    const std::string drawing = temp.write(
        "disc.dxf", "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n8\n0\n10\n3\n20\n3\n40\n2\n0\nENDSEC\n0\nEOF\n");
    Host::Document::create("Disc");
    python("import CindralGui; CindralGui.Import('" + drawing + "')");
    document = Host::Document::active();
    ASSERT_TRUE(acceptStock());
    Host::setCurrentTab(Host::ComboTab::Job);
    auto* button = find<QAbstractButton>("sendButton");

    DocData& data = ManagerToolPaths::instance().getDocData(document);
    // Switched on to see that the refused send switches it off again.
    data.setServiceJob(true);
    expectWarning("Please Make and Save file before Sending.");
    click(button);
    EXPECT_FALSE(data.serviceJob);

    expectFileDialog(temp.path("Disc.kest"));
    click(find<QAbstractButton>("makeButton"));
    int percent = 0;
    // The connection ends with this object. The progress bar lives on after the test, and would
    // otherwise write to a variable that is gone.
    const QObject scope;
    QObject::connect(Host::progressBar(), &QProgressBar::valueChanged, &scope,
                     [&](int value) { percent = value; });
    expectDialog([](QDialog& dialog) {
        screenshot("servers-send-from-panel");
        press(dialog, "Send");
    });
    expectMessage("Disc sent successfully");
    click(button);
    EXPECT_EQ(percent, 100);
    EXPECT_TRUE(button->isEnabled());
    // The project made by the panel is what arrives, not the host's document.
    EXPECT_TRUE(server.lastFile() == readFile(temp.path("Disc.kest")));
}

TEST_F(Send, AJobThatChangedSinceItWasMadeAndSavedIsNotSent)
{
    installStarterDatabase(temp);
    document.close();
    document = Host::Document::create("Three");
    // A tall part, then two small ones beside it: one of those can move up without changing the job's extent.
    int part = 0;
    for (const auto& [width, height, x] :
         {std::tuple(40, 100, 0), std::tuple(20, 20, 50), std::tuple(20, 20, 80)}) {
        // The corners 0,0, then width,0, then width,height, then 0,height. For the first part
        // these are 0,0 and 40,0 and 40,100 and 0,100.
        const std::string corners = QString("10\n0\n20\n0\n10\n%1\n20\n0\n10\n%1\n20\n%2\n10\n0\n20\n%2\n")
                                        .arg(width)
                                        .arg(height)
                                        .toStdString();
        // The header sets millimetres as the unit; the polyline has 4 points and is closed.
        const std::string drawing =
            temp.write("part" + std::to_string(++part) + ".dxf",
                       "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
                       "0\nLWPOLYLINE\n8\nCut\n90\n4\n70\n1\n" +
                           corners + "0\nENDSEC\n0\nEOF\n");
        python("import CindralGui; CindralGui.Import('" + drawing + "')");
        // The objects are called Polyline1000, Polyline2000 and Polyline3000. The parts then span
        // 0 to 40, 50 to 70 and 80 to 100 in x.
        document.object("Polyline" + std::to_string(part) + "000").setPlacement({{double(x), 0}, {}});
    }
    ASSERT_TRUE(acceptStock());
    Host::setCurrentTab(Host::ComboTab::Job);
    settle();
    find<QGroupBox>("groupBoxStepRepeat")->setChecked(true);
    find<QLineEdit>("stepRepeatCountX")->setText("2");
    click(findButton("Apply", Host::comboTabs()->currentWidget()));
    const std::string project = temp.path("Three.kest");
    // For saving again: the project exists by now, so the question about replacing it has to be
    // answered. The first save, below, gets no such question and therefore does not use this.
    const auto makeAndSave = [&] {
        Host::setCurrentTab(Host::ComboTab::Job);
        settle();
        expectFileDialog(project);
        expectMessage("Three.kest already exists", "Yes");
        click(find<QAbstractButton>("makeButton"));
    };
    expectFileDialog(project);
    click(find<QAbstractButton>("makeButton"));

    // The order matters: the undo takes back the move before it. By then the job has been saved
    // with the part moved, so putting it back is a change as well. The moved part goes from 0 to
    // 20 up to 30 to 50 in y, well below the 100 of the tall one.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"the host's placement moves the cut contours of one part 30 mm",
         [] {
             python("o = App.ActiveDocument.getObject('Polyline2000')\n"
                    "o.Placement = App.Placement(o.Placement.Base + App.Vector(0, 30, 0), "
                    "o.Placement.Rotation)");
         }},
        {"the host's undo puts it back", [] { python("App.ActiveDocument.undo()"); }},
        {"a kerf typed on the Process panel",
         [] {
             Host::setCurrentTab(Host::ComboTab::Process);
             settle();
             auto* kerf = find<QLineEdit>("kerfOffset");
             kerf->setFocus();
             kerf->selectAll();
             QTest::keyClicks(kerf, "0.25");
             QTest::keyClick(kerf, Qt::Key_Return);
             settle();
         }},
    };
    bool first = true;
    for (const auto& [change, make] : changes) {
        SCOPED_TRACE(change);
        // The first change follows the save made before the loop. Each later one needs a fresh
        // save, or the job would still be outdated from the change before it.
        if (!std::exchange(first, false))
            makeAndSave();
        // Makes the change one step that the host can undo.
        python("App.ActiveDocument.openTransaction('move')");
        make();
        python("App.ActiveDocument.commitTransaction()");
        const int before = requests();
        expectDialog([](QDialog& dialog) {
            // Any other dialog, such as the one for sending, gives null here. The checks do not
            // end the function, so the dialog is still rejected and the test can go on.
            const auto* box = qobject_cast<QMessageBox*>(&dialog);
            EXPECT_NE(box, nullptr) << "offers to send the job as it was saved";
            if (box != nullptr) {
                EXPECT_THAT(box->text().toStdString(),
                            HasSubstr("Please Make and Save file before Sending."));
            }
            screenshot("servers-send-outdated", &dialog);
            dialog.reject();
        });
        // The kerf was typed on another panel, so the Job panel with its button has to be brought
        // back.
        Host::setCurrentTab(Host::ComboTab::Job);
        settle();
        click(find<QAbstractButton>("sendButton"));
        EXPECT_EQ(requests(), before) << "the server got the old job";
    }

    // Once saved again, the job with all changes can be sent, and the server gets the new file.
    makeAndSave();
    expectSendPressed();
    expectMessage("Three sent successfully");
    click(find<QAbstractButton>("sendButton"));
    EXPECT_TRUE(server.lastFile() == readFile(project));
}

} // namespace
} // namespace CindralGui
