/*
 * Builds the mail message for a set of file paths and runs the log-on, send and log-off sequence
 * through whatever client is passed in. The comma-joined overload only splits its text and hands
 * the pieces to the list overload.
 */
#include "tools/mMapi32.h"

#include "base/TextUtil.h"

namespace zandor::mMapi32 {

MailMessage BuildMailMessage(const std::vector<std::wstring>& paths) {
    MailMessage m;
    if (paths.empty()) return m;
    m.subject = L"Files..";
    m.note = L"  ";
    for (const std::wstring& path : paths) {
        if (path.empty()) continue;
        m.note += path + L"\r\n  ";
        // The attachment's position is the note's last character, the indent of the next line. For
        // example, path "C:\a" makes the note "  C:\a\r\n  ", 10 characters, so the position is 9.
        m.files.push_back({static_cast<unsigned long>(m.note.size() - 1), path});
    }
    // Only empty paths: no attachment, so no subject or note either.
    if (m.files.empty()) return {};
    return m;
}

MailMessage BuildMailMessage(std::wstring_view joined) {
    if (joined.empty()) return {};
    return BuildMailMessage(SplitText(joined, L','));
}

bool MailFiles(IMapiClient& client, const MailMessage& message) {
    struct Attempt {
        const wchar_t* profile;
        unsigned long flags;
    };
    static const Attempt attempts[] = {{L"", 0}, {L"Microsoft Outlook", 0}, {L"", kMapiLogonUi}};
    for (const Attempt& a : attempts) {
        std::uintptr_t session = 0;
        // A failed log-on moves on to the next attempt. Once one succeeds, the message is sent and
        // the session closed, with no later attempt.
        if (!client.Logon(a.profile, a.flags, session)) continue;
        client.Send(session, message);
        client.Logoff(session);
        return true;
    }
    return false;
}

}  // namespace zandor::mMapi32
