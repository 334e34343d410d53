// What becomes of the network's answers.
// Only Windows has a browse of its own, so here a script plays its part, on another thread as Windows does.
#include "Gui/Servers/Discovery/BrowseAnswer.h"
#include "Gui/Servers/Discovery/DnsSdSearch.h"
#include "Gui/Servers/Discovery/ServerFinder.h"

#include <QtCore/QCoreApplication>

#include <gmock/gmock.h>

#include <thread>

namespace CindralGui {
namespace {

using testing::ElementsAre;
using Type = DnsRecord::Type;
using Answer = std::vector<DnsRecord>;

// One line per server, so that a failing comparison shows name, host, address and port together.
// An empty address leaves two bars side by side, as in "KestOne|one.local.||80".
std::string describe(const KestServer& server)
{
    return server.name + '|' + server.hostTarget + '|' + server.ip + '|' + std::to_string(server.port);
}

std::vector<std::string> describe(const FoundServers& found)
{
    std::vector<std::string> lines;
    for (const KestServer& server : found.all())
        lines.push_back(describe(server));
    return lines;
}

// The records that one instance sends together. Its port comes in the SRV record, its address in
// the record of the host that the SRV record names. A colon in the address, as in "fe80::1", makes
// that an AAAA record.
Answer answer(const std::string& instance, const std::string& ip, int port = 80)
{
    return {{"_http._tcp.local", Type::Ptr, instance + "._http._tcp.local"},
            {instance, Type::Srv, "box.local", port},
            {instance, static_cast<Type>(16), "a text record"},
            {"box.local", ip.find(':') == std::string::npos ? Type::A : Type::Aaaa, ip}};
}

class ScriptedBrowse : public SystemBrowse {
public:
    // Keeps references, so a test may fill in the answers after the finder is built. Both must
    // outlive this object.
    ScriptedBrowse(const std::vector<Answer>& answers, std::string& calls)
        : m_answers(answers), m_calls(calls)
    {}

    bool start(AnswerHandler handler) override
    {
        m_calls += "start ";
        // The thread gets its own copy of the answers, since the test may change them while it
        // runs.
        m_thread = std::thread([handler, answers = m_answers] {
            for (const Answer& records : answers)
                handler(records);
        });
        return true;
    }

    void stop(std::chrono::milliseconds grace) override
    {
        // A stop with nothing running leaves no trace in the calls.
        if (!m_thread.joinable())
            return;
        m_calls += "stop" + std::to_string(grace.count()) + ' ';
        // Joining means that the whole script has been handed over when stop returns, whatever the
        // grace.
        m_thread.join();
    }

private:
    const std::vector<Answer>& m_answers;
    std::string& m_calls;
    std::thread m_thread;
};

class SystemRoad : public testing::Test {
protected:
    FoundServers found;
    std::vector<Answer> answers;
    std::string calls;
    // Declared last and so destroyed first: the browse it owns refers to the answers and the
    // calls.
    std::unique_ptr<ServerFinder> finder =
        std::make_unique<ServerFinder>(found, std::make_unique<ScriptedBrowse>(answers, calls));
};

TEST_F(SystemRoad, KeepsEachServerWithAnIPv4AddressOnce)
{
    // Printer lacks "kest", KestSix has an IPv6 address alone, and the second KestOne comes too
    // late to replace 10.0.0.1. The match ignores case and position, as my-KEST shows.
    answers = {answer("KestOne", "10.0.0.1"), answer("Printer", "10.0.0.2"), answer("KestSix", "fe80::1"),
               answer("KestOne", "10.0.0.9"), answer("my-KEST", "10.0.0.3", 8080)};
    EXPECT_TRUE(finder->discover({}));
    finder->stopLookingForKestservers();
    EXPECT_THAT(describe(found), ElementsAre("KestOne (box)|KestOne (box)|10.0.0.1|80",
                                             "my-KEST (box)|my-KEST (box)|10.0.0.3|8080"));
}

TEST_F(SystemRoad, ALookupWaitsForItsOwnServerEvenIfThatWasSavedInAnEarlierRun)
{
    found.append({{}, "KestTwo (box)", "KestTwo (box)", "10.0.0.2", 80});
    answers = {answer("KestOne", "10.0.0.7", 81), answer("KestTwo", "10.0.0.8", 82)};
    const KestServer saved{{}, "KestOne (box)", "KestOne (box)", "10.0.0.1", 80};
    EXPECT_EQ(describe(finder->updateKestServerIP(saved)), "KestOne (box)|KestOne (box)|10.0.0.7|81");
    finder->stopLookingForKestservers();
    // KestOne was handed to the caller and is not listed; KestTwo has its new address.
    EXPECT_THAT(describe(found), ElementsAre("KestTwo (box)|KestTwo (box)|10.0.0.8|82"));

    answers.erase(answers.begin());
    EXPECT_EQ(describe(finder->updateKestServerIP(saved)), describe(saved)) << "nobody answers for it";
}

TEST_F(SystemRoad, ABrowseEndsByItselfByItsSuccessorOrWithTheFinder)
{
    finder->discover({});
    finder->discover({});
    EXPECT_EQ(calls, "start stop200 start ");
    calls.clear();
    // Waits 30 seconds at most. The events must be processed here, as no event loop runs in a
    // test.
    for (int poll = 0; poll < 3000 && calls.empty(); ++poll) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        QCoreApplication::processEvents();
    }
    finder->discover({});
    finder.reset();
    EXPECT_EQ(calls, "stop200 start stop100 ");
}

TEST(DnsSd, AnInstanceNameLosesItsEscapes)
{
    // Three digits are one byte in decimal: \032 is a space, and \195\164 are the two UTF-8 bytes
    // of ä. With fewer digits the backslash just goes, and a lone one at the end stays.
    for (const auto& [full, name] : {std::pair{"KestOne._http._tcp.local.", "KestOne"},
                                     {R"(Kest\.One._http._tcp.local.)", "Kest.One"},
                                     {R"(Kest\0321\\._http)", "Kest 1\\"},
                                     {R"(K\195\164st)", "Käst"},
                                     {R"(Kest\03)", "Kest03"},
                                     {"Kest\\", "Kest\\"},
                                     {"", ""}})
        EXPECT_EQ(instanceName(full), name);
}

TEST(DnsSd, KeepsEachResolvedServerOnce)
{
    FoundServers found;
    dnssdResolveReply(found, 0, {"KestOne._http._tcp.local.", "one.local.", 80});
    dnssdResolveReply(found, 0, {"KestOne._http._tcp.local.", "other.local.", 81});
    // "kest" in the host or the domain does not count, just in the instance's name.
    dnssdResolveReply(found, 0, {"Printer._http._tcp.kest.", "kest.local.", 631});
    dnssdResolveReply(found, -65537, {"KestBad._http._tcp.local.", "bad.local.", 80});
    // The escapes stand for the control characters 1 and 10, and each becomes a space.
    dnssdResolveReply(found, 0, {R"(kest\001\010x)", "two.local.", 82});
    EXPECT_THAT(describe(found), ElementsAre("KestOne|one.local.||80", "kest  x|two.local.||82"));
}

} // namespace
} // namespace CindralGui
