#pragma once
// Sending files by mail: the message the mail client's compose window opens with, and the
// log-on, send and log-off sequence of Simple MAPI. The client itself is behind an interface, so
// the message and the sequence are tested without one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zandor::mMapi32 {

struct MailAttachment {
    // The note text's character at which the client places the attachment.
    unsigned long position = 0;
    std::wstring path;
    bool operator==(const MailAttachment&) const = default;
};

struct MailMessage {
    std::wstring subject;
    std::wstring note;
    std::vector<MailAttachment> files;
};

// Subject "Files.."; the note names each path on a line of its own, indented by two spaces,
// with its attachment at the end of that line. No paths: an empty subject and note. Empty
// paths are left out (the client would refuse the whole message for one).
MailMessage BuildMailMessage(const std::vector<std::wstring>& paths);
// The paths of a ","-joined text; a path holding "," is split there.
MailMessage BuildMailMessage(std::wstring_view joined);

constexpr unsigned long kMapiLogonUi = 1;
constexpr unsigned long kMapiDialog = 8;

class IMapiClient {
public:
    virtual ~IMapiClient() = default;
    // MAPILogon with UI parameter 0, no password; an empty profile is no profile name.
    virtual bool Logon(const std::wstring& profile, unsigned long flags,
                       std::uintptr_t& session) = 0;
    // Shows the compose window (MAPI_DIALOG) with the message; its outcome is not looked at.
    virtual void Send(std::uintptr_t session, const MailMessage& message) = 0;
    virtual void Logoff(std::uintptr_t session) = 0;
};

// Logs on (no profile; "Microsoft Outlook"; no profile with the client's log-on dialog), shows
// the compose window and logs off. False, and nothing shown, when every log-on fails.
bool MailFiles(IMapiClient& client, const MailMessage& message);

}  // namespace zandor::mMapi32
