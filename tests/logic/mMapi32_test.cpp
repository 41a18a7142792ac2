/*
 * Tests how a mail message is built from file paths and sent through an IMapiClient.
 * BuildMailMessage accepts comma-joined text, which is split at every comma, or a list whose paths
 * are kept whole. It skips empty pieces, writes each path indented on its own line, and records
 * each attachment's position in the note. MailFiles tries up to three logons in a fixed order, and
 * only after one succeeds does it send once and log off with that same session. FakeClient records
 * every call so the tests can check it.
 */
#include "tools/mMapi32.h"

#include <gtest/gtest.h>

using namespace zandor::mMapi32;

namespace {

TEST(MailMessage, EachPathOnItsOwnLineWithItsAttachmentAtTheLineEnd) {
    const MailMessage m = BuildMailMessage(L"C:\\a.txt,C:\\b.txt");
    EXPECT_EQ(m.subject, L"Files..");
    EXPECT_EQ(m.note, L"  C:\\a.txt\r\n  C:\\b.txt\r\n  ");
    // Worked: "  C:\a.txt" fills indices 0..9 and "\r\n" fills 10..11, so 13 is the second indent
    // space after the first path, and the second attachment falls on the final space, 25.
    const std::vector<MailAttachment> expected{{13, L"C:\\a.txt"}, {25, L"C:\\b.txt"}};
    EXPECT_EQ(m.files, expected);
}

TEST(MailMessage, NoPathsGiveAnEmptyMessage) {
    // Only empty pieces ("," or ",,") attach nothing, so they too give no subject or note.
    for (const MailMessage& m :
         {BuildMailMessage(L""), BuildMailMessage(std::vector<std::wstring>{}),
          BuildMailMessage(L","), BuildMailMessage(L",,"),
          BuildMailMessage(std::vector<std::wstring>{L"", L""})}) {
        EXPECT_EQ(m.subject, L"");
        EXPECT_EQ(m.note, L"");
        EXPECT_TRUE(m.files.empty());
    }
}

TEST(MailMessage, JoinedTextSplitsAtEveryCommaButAListKeepsPathsWhole) {
    const MailMessage split = BuildMailMessage(L"C:\\x,y.txt");
    ASSERT_EQ(split.files.size(), 2u);
    // Every comma is a separator, even one inside what looks like a single path.
    EXPECT_EQ(split.files[0].path, L"C:\\x");
    EXPECT_EQ(split.files[1].path, L"y.txt");

    const MailMessage whole = BuildMailMessage(std::vector<std::wstring>{L"C:\\x,y.txt"});
    ASSERT_EQ(whole.files.size(), 1u);
    EXPECT_EQ(whole.files[0].path, L"C:\\x,y.txt");
    // The attachment position points at an indent space in the note, not into the path text.
    EXPECT_EQ(whole.note[whole.files[0].position], L' ');
}

TEST(MailMessage, EmptyPiecesAreNotAttached) {
    const MailMessage m = BuildMailMessage(L",C:\\a.txt,,");
    ASSERT_EQ(m.files.size(), 1u);
    // The leading empty piece adds no line, so the one path gets position 13, just as a first path
    // does.
    EXPECT_EQ(m.files[0], (MailAttachment{13, L"C:\\a.txt"}));
}

// Succeeds from the given attempt on (1-based; 0 never) and records the calls.
class FakeClient final : public IMapiClient {
public:
    explicit FakeClient(int succeedFrom) : succeedFrom_(succeedFrom) {}
    bool Logon(const std::wstring& profile, unsigned long flags, std::uintptr_t& session) override {
        logons.push_back({profile, flags});
        // The attempt just logged counts, so attempt n succeeds once n reaches succeedFrom_.
        if (succeedFrom_ == 0 || static_cast<int>(logons.size()) < succeedFrom_) return false;
        // The fixed session 77 lets the tests check that Send and Logoff receive the session that
        // Logon returned.
        session = 77;
        return true;
    }
    void Send(std::uintptr_t session, const MailMessage& message) override {
        sentOn.push_back(session);
        subject = message.subject;
    }
    void Logoff(std::uintptr_t session) override { loggedOff.push_back(session); }

    std::vector<std::pair<std::wstring, unsigned long>> logons;
    std::vector<std::uintptr_t> sentOn, loggedOff;
    std::wstring subject;

private:
    int succeedFrom_;
};

TEST(MailFiles, TriesThreeLogOnsInTurnThenSendsAndLogsOff) {
    using Logons = std::vector<std::pair<std::wstring, unsigned long>>;
    // The expected order is the default profile without flags, then the named profile, then the
    // default profile with kMapiLogonUi.
    const Logons all{{L"", 0}, {L"Microsoft Outlook", 0}, {L"", kMapiLogonUi}};
    for (int from = 1; from <= 3; ++from) {
        FakeClient client(from);
        EXPECT_TRUE(MailFiles(client, BuildMailMessage(L"C:\\a.txt")));
        // Logon stops at the first success, so exactly `from` attempts are made.
        EXPECT_EQ(client.logons, Logons(all.begin(), all.begin() + from));
        EXPECT_EQ(client.sentOn, std::vector<std::uintptr_t>{77});
        EXPECT_EQ(client.loggedOff, std::vector<std::uintptr_t>{77});
        EXPECT_EQ(client.subject, L"Files..");
    }
}

TEST(MailFiles, NoClientMeansNothingIsSent) {
    FakeClient client(0);
    EXPECT_FALSE(MailFiles(client, BuildMailMessage(L"C:\\a.txt")));
    // All three attempts fail, and with no session neither Send nor Logoff is called.
    EXPECT_EQ(client.logons.size(), 3u);
    EXPECT_TRUE(client.sentOn.empty());
    EXPECT_TRUE(client.loggedOff.empty());
}

}  // namespace
