// The real DLL under Wine: registered by regsvr32, created through COM,
// and shown a project that the workbench has just saved.
#include "Gui/DocData/ManagerToolPaths.h"
#include "Host/View.h"
#include "Support/Files.h"
#include "Support/ScopeGuard.h"
#include "Support/Strings.h"
#include "tests/Harness/HostTest.h"

#include <QtCore/QDir>
#include <QtGui/QImage>

using namespace Testing;
using testing::HasSubstr;

namespace {

// The build directory is a string literal that the preprocessor puts in, so it joins with the text
// behind it.
const std::string kBuilt = CINDRAL_BUILD_DIR "/Windows/";
const std::string kClass = "{AC174E38-1735-4BC4-841E-2E5B128072D5}";
const std::string kHost = "{6D2B5079-2F0B-48DD-AB7F-97CEC514D30B}";
// The identifier is that of IPreviewHandler, under which the shell looks for a file type's preview
// handler.
const std::string kShellKey = R"(\shellex\{8895b1c6-b41f-4c1c-a562-0d564250836f})";
const std::string kHandlerList = R"(HKCU\Software\Microsoft\Windows\CurrentVersion\PreviewHandlers)";

// Takes its settings from the environment, so the test sets the variables up before the first
// call.
ProgramResult wine(const std::vector<std::string>& arguments)
{
    return runProgram("wine", arguments);
}

/// Empty when the key is missing.
std::string registry(const std::string& key)
{
    // Subkeys are listed too, so one search finds a value at any depth below the key.
    const ProgramResult result = wine({"reg", "query", key, "/s"});
    return result.exitCode == 0 ? result.output : "";
}

class ExplorerPreview : public HostTest {
protected:
    std::string saveProject()
    {
        const Host::Document document = Host::Document::create();
        python("import Part\n"
               "Part.show(Part.makePlane(120, 60).OuterWire)\n"
               "Part.show(Part.makeCircle(15, App.Vector(40, 30, 0)))");
        Host::View(document).fitAll();
        // Filled in before saving, as the preview reads these values from the saved file. The
        // umlauts in the material and in the file name take both through the handler.
        CindralGui::DocData& data = CindralGui::ManagerToolPaths::instance().getDocData(document);
        data.units = "MM";
        data.material = "Stahl grün";
        data.materialType = "Mild";
        data.thickness = 1.5;
        data.setSheetSize(1270, 635);
        data.jobTime = 3725;
        document.saveAs(temp.path("größe.kest"));
        // The document stays open after its handle here is gone: expectPreviews finds the file
        // again through App.ActiveDocument.
        return document.fileName();
    }

    void expectPreviews()
    {
        const std::string project = saveProject();
        const std::string bytes = Support::readFile(project);
        // The bomb is small on disk but unpacks to 200 million bytes. Bytes 16 to 23 of a PNG hold
        // its width and height, so the huge one claims 65536 by 65536 pixels with little data
        // behind it. The bad one stops soon after the PNG header, and the plain one has no
        // ToolPaths.txt.
        python("import struct, zipfile\n"
               "def variant(name, entries):\n"
               "    with zipfile.ZipFile('" +
               temp.path() +
               "/' + name, 'w', zipfile.ZIP_DEFLATED) as z:\n"
               "        for entry in entries: z.writestr(*entry)\n"
               "png = zipfile.ZipFile(App.ActiveDocument.FileName).read('thumbnails/Thumbnail.png')\n"
               "variant('bomb.kest', [('ToolPaths.txt', bytes(200_000_000))])\n"
               "variant('huge.kest', [('ToolPaths.txt', ''), ('thumbnails/Thumbnail.png', png[:16] + "
               "struct.pack('>II', 65536, 65536) + png[24:])])\n"
               "variant('bad.kest', [('ToolPaths.txt', ''), ('thumbnails/Thumbnail.png', png[:40])])\n"
               "variant('plain.kest', [('thumbnails/Thumbnail.png', png)])");
        // Must match the order and format that PreviewHost prints. The controls keep their places
        // without a picture too, so the other expectations share this text.
        const std::string frame = "00000000;picture 6,7 400x297;text 6,315 400x91;";
        const std::string unreadable = frame + "bitmap 0x0;Could not preview file (2)";
        // An empty ToolPaths.txt still gives a summary, with zero thickness and no material name.
        const std::string noPicture = frame + "bitmap 0x0;|Material:\t0.0mm ";
        // The saved project has to come first: PreviewHost takes the screenshot from the first
        // file and runs its further checks on it. The path of 200 and 200 letters names no file
        // and is longer than the 260 characters of MAX_PATH. A project without ToolPaths.txt gets
        // an error code and no dialog.
        const std::pair<std::string, std::string> cases[] = {
            {project,
             frame + "bitmap 320x320;|Job Time:\t1:02:05 hrs|Material:\t1.5mm Stahl grün|Material Type:\tMild"
                     "|Sheet Size:\t1270.0mm x 635.0mm"},
            {temp.write("text.kest", "This is no zip archive at all."), unreadable},
            {temp.write("cut.kest", bytes.substr(0, bytes.size() / 2)), unreadable},
            {temp.path(std::string(200, 'a') + '/' + std::string(200, 'b')), unreadable},
            {temp.path("bomb.kest"), unreadable},
            {temp.path("huge.kest"), noPicture},
            {temp.path("bad.kest"), noPicture},
            {temp.path("plain.kest"), "80070057;"},
        };

        // Wine shows the root of the Unix file system as drive Z:.
        std::vector<std::string> arguments{kBuilt + "PreviewHost.exe", "Z:" + temp.path("pane.bmp")};
        std::string expected;
        for (const auto& [path, shown] : cases) {
            arguments.push_back("Z:" + path);
            // The program's text output ends its lines the Windows way.
            expected += shown + "\r\n";
        }
        const ProgramResult result = wine(arguments);
        EXPECT_EQ(result.exitCode, 0) << result.errors;
        // Compared as a whole, so a FAILED line from a check inside PreviewHost also fails here,
        // which the exit code would not show.
        EXPECT_EQ(result.output, expected);
        // QImage does not create missing directories when it saves.
        QDir().mkpath(CINDRAL_BUILD_DIR "/screenshots");
        EXPECT_TRUE(QImage(temp.path("pane.bmp").c_str())
                        .save(CINDRAL_BUILD_DIR "/screenshots/explorer-preview.png"));
    }
};

// One test, since setting Wine up takes longer than all the rest.
TEST_F(ExplorerPreview, RegistersPreviewsAndUnregisters)
{
    // A prefix of its own gives the test an empty registry and leaves the user's Wine alone.
    const ScopedEnvironment prefix("WINEPREFIX", temp.path("wine").c_str());
    // An empty entry turns the module off: without these, a new prefix may ask to install Mono and
    // Gecko, or add entries to the desktop's menus.
    const ScopedEnvironment offline("WINEDLLOVERRIDES", "mscoree,mshtml,winemenubuilder.exe=");
    const ScopedEnvironment quiet("WINEDEBUG", "-all");
    // Wine converts file names and arguments by the locale, and these contain umlauts.
    const ScopedEnvironment utf8("LC_ALL", "C.UTF-8");
    // Declared after the variables and so destroyed before them: the server is stopped while
    // WINEPREFIX still names this prefix. In the other order it could stop the user's own.
    const Support::ScopeExit stop([] { runProgram("wineserver", {"-k"}); });
    const std::string dll = "Z:" + kBuilt + "KestPreviewHandler.dll";

    // Nothing below means anything without the registration, so this ends the test.
    ASSERT_EQ(wine({"regsvr32", "/s", dll}).exitCode, 0);
    for (const char* text :
         {"KestPreviewHandler Class", kHost.c_str(), "KestPreviewHandler.dll", "Apartment"})
        EXPECT_THAT(registry("HKCR\\CLSID\\" + kClass), HasSubstr(text));
    // The variable must be stored unexpanded, in a value of the type that is expanded on reading.
    EXPECT_THAT(registry("HKCR\\AppID\\" + kHost),
                HasSubstr(R"(REG_EXPAND_SZ    %SystemRoot%\system32\prevhost.exe)"));
    EXPECT_THAT(registry("HKCR\\.kest" + kShellKey), HasSubstr(kClass));
    EXPECT_THAT(registry(kHandlerList), HasSubstr(kClass));

    expectPreviews();

    EXPECT_EQ(wine({"regsvr32", "/s", "/u", dll}).exitCode, 0);
    // A missing key reads as empty, so both must be gone for the joined text to be empty.
    EXPECT_EQ(registry("HKCR\\CLSID\\" + kClass) + registry("HKCR\\.kest" + kShellKey), "");
    EXPECT_FALSE(Support::contains(registry(kHandlerList), kClass));
    // The host entry is shared with other preview handlers, so it has to outlive ours, also when
    // unregistering fails as it does next.
    EXPECT_THAT(registry("HKCR\\AppID\\" + kHost), HasSubstr("prevhost.exe"));
    EXPECT_NE(wine({"regsvr32", "/s", "/u", dll}).exitCode, 0) << "the class key is gone";
    EXPECT_THAT(registry("HKCR\\AppID\\" + kHost), HasSubstr("prevhost.exe"));

    // The system's own host entry is left as it is, and a file type with an identifier is registered under
    // that.
    // Checked, so that a failure to set them up is not taken for one of the registration.
    const ProgramResult theirs =
        wine({"reg", "add", "HKCR\\AppID\\" + kHost, "/v", "DllSurrogate", "/d", "theirs.exe", "/f"});
    ASSERT_EQ(theirs.exitCode, 0) << theirs.errors;
    // Sets the default value of the extension's key, which names the file type's identifier.
    const ProgramResult identified =
        wine({"reg", "add", "HKCR\\.kest", "/ve", "/d", "Cindral.Project", "/f"});
    ASSERT_EQ(identified.exitCode, 0) << identified.errors;
    ASSERT_THAT(registry("HKCR\\.kest"), HasSubstr("Cindral.Project"));
    EXPECT_EQ(wine({"regsvr32", "/s", dll}).exitCode, 0);
    EXPECT_THAT(registry("HKCR\\AppID\\" + kHost), HasSubstr("theirs.exe"));
    EXPECT_THAT(registry("HKCR\\Cindral.Project" + kShellKey), HasSubstr(kClass));
}

} // namespace
