// Uploads to a real HTTP server,
// and the names that go into a request.
#include "Gui/Servers/Upload.h"
#include "Gui/Servers/ServerUrl.h"
#include "tests/Gui/Servers/TestServers.h"

#include <gmock/gmock.h>

#include <random>

namespace CindralGui {
namespace {

using testing::HasSubstr;
using Outcome = UploadResult::Outcome;

class Upload : public testing::Test {
protected:
    void SetUp() override
    {
        // A fixed seed gives the same bytes in each run, so a failure can be repeated.
        std::mt19937 random(7);
        for (char& byte : bytes)
            byte = static_cast<char>(random());
        // The port is known once the server has printed its first line, which its constructor
        // waits for.
        request.url = serverUrl({{}, "KestOne", {}, "127.0.0.1", server.port()}, "/upload");
        request.filePath = QString::fromStdString(temp.write("project.kest", bytes));
    }

    Testing::TempDir temp;
    Testing::UploadServer server;
    std::string bytes = std::string(3'000'000, '\0');
    // Capitals and accents are there on purpose: all fields but the password go out in lower case,
    // and é as the single Latin-1 byte E9.
    UploadRequest request{{}, "RENÉ", "Sésame", "ACME", "Job-7", "Bracket"};
};

TEST_F(Upload, PostsTheFieldsInOrderAndTheIdenticalFile)
{
    std::vector<double> shares;
    const auto progress = [&shares](qint64 sent, qint64 total) { shares.push_back(double(sent) / total); };
    EXPECT_EQ(upload(request, {progress}).outcome, Outcome::Stored);

    const std::string field = "Content-Type: text/plain | Content-Disposition: form-data; name=";
    // The whole log is compared, so a second request, an extra field or another order fails too.
    EXPECT_EQ(server.log(), "POST /upload multipart/form-data\n" + field + "\"overwrite\" | false\n" + field +
                                "\"username\" | ren\xe9\n" + field + "\"password\" | S\xe9same\n" + field +
                                "\"customer\" | acme\n" + field + "\"jobnumber\" | job-7\n" +
                                "Content-Type: application/octet-stream | Content-Disposition: form-data; "
                                "filename=\"Bracket.kest\"; name=\"file\"\n");
    // Not EXPECT_EQ, which would print three million bytes on a failure.
    EXPECT_TRUE(server.lastFile() == bytes);
    // Stops the test here, since back() of an empty vector is undefined.
    ASSERT_FALSE(shares.empty());
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    EXPECT_EQ(shares.back(), 1.0);
}

TEST_F(Upload, ALabelCannotLeaveItsHeaderOrItsFolder)
{
    // Slash, backslash, quote, carriage return and line feed each become one underscore, so
    // "x\r\nEvil" ends up as "x__Evil". Dots may stay once no separator is left beside them.
    request.label = "../..\\a\"; name=\"x\r\nEvil: Tür";
    EXPECT_EQ(upload(request).outcome, Outcome::Stored);
    EXPECT_THAT(server.log(),
                testing::EndsWith("filename=\".._.._a_; name=_x__Evil: Tür.kest\"; name=\"file\"\n"));
}

TEST_F(Upload, OnlyAClearAnswerCounts)
{
    // An error status is reported by its reason, even if the body claims success. The other
    // answers do not say clearly that the file was stored, so they count as failures.
    for (const auto& [mode, error] : {std::pair{"error-true", "INTERNAL SERVER ERROR"},
                                      {"conflict", "CONFLICT"},
                                      {"redirect", "not understood"},
                                      {"garbage", "not understood"},
                                      {"text-true", "not understood"},
                                      {"empty", "not understood"},
                                      {"endless", "not understood"}}) {
        server.setMode(mode);
        const UploadResult result = upload(request);
        EXPECT_EQ(result.outcome, Outcome::Failed) << mode;
        EXPECT_THAT(result.error.toStdString(), HasSubstr(error)) << mode;
    }
}

TEST_F(Upload, AFileThatCannotBeReadIsNotPosted)
{
    // A file that does not exist, a folder, and a file without content. The path is in each
    // message.
    for (const std::string& path : {temp.path("gone.kest"), temp.path(), temp.write("empty.kest", "")}) {
        request.filePath = QString::fromStdString(path);
        const UploadResult result = upload(request);
        EXPECT_EQ(result.outcome, Outcome::Failed);
        EXPECT_THAT(result.error.toStdString(), HasSubstr("Could not read " + path));
    }
    EXPECT_EQ(server.log(), "");
}

TEST(ServerUrl, TheHostAndThePortStayInTheirFields)
{
    const auto url = [](const char* host, const char* ip, int port) {
        return serverUrl({{}, "Kest", host, ip, port}, "/upload").toString().toStdString();
    };
    // The address wins over the host name, which serves when there is none and loses its final
    // dot.
    EXPECT_EQ(url("kest.local.", "10.0.0.7", 8080), "http://10.0.0.7:8080/upload");
    EXPECT_EQ(url("kest.local.", "", 80), "http://kest.local:80/upload");
    EXPECT_EQ(url("kest.local", "", 80), "http://kest.local:80/upload");
    for (const char* host :
         {"", ".", "evil.example/x?.", "kest@evil.example.", "evil.example:81#.", "a\r\nb."})
        EXPECT_EQ(url(host, "", 80), "") << host;
    // 65536 is one above the highest port.
    for (const int port : {-1, 0, 65536})
        EXPECT_EQ(url("kest.local.", "", port), "") << port;
}

TEST(ServerUrl, ThePathEndsAtTheFirstEmptyFolder)
{
    EXPECT_EQ(pathOnServer("Ann", "ACME", "J7", "Bracket").toStdString(), "/ann/acme/j7/Bracket.kest");
    // Without a customer the job number is left out as well, so J7 does not move up to the
    // customer's place.
    EXPECT_EQ(pathOnServer("Ann", "", "J7", "Bracket").toStdString(), "/ann/Bracket.kest");
    EXPECT_EQ(pathOnServer("", "ACME", "J7", "a/b").toStdString(), "/a_b.kest");
}

} // namespace
} // namespace CindralGui
