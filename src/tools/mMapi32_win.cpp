/*
 * Binds the mail interface to Simple MAPI in the system folder's MAPI32.DLL. The library is loaded
 * once, on the first call to SystemMapi. Sending prefers MAPISendMailW and falls back to the ANSI
 * MAPISendMail, converting the text to the system code page. While a client is set through
 * SetMapi, both MailFiles overloads use it in place of the system client.
 */
#include "tools/mMapi32_win.h"

#include <windows.h>
#include <mapi.h>

#include <utility>

#include "base/PathText.h"

namespace zandor::mMapi32 {

namespace {

// The Unicode message records of MAPISendMailW (the same layout as the ANSI ones).
struct MapiFileDescW {
    ULONG ulReserved;
    ULONG flFlags;
    ULONG nPosition;
    PWSTR lpszPathName;
    PWSTR lpszFileName;
    PVOID lpFileType;
};

struct MapiMessageW {
    ULONG ulReserved;
    PWSTR lpszSubject;
    PWSTR lpszNoteText;
    PWSTR lpszMessageType;
    PWSTR lpszDateReceived;
    PWSTR lpszConversationID;
    FLAGS flFlags;
    PVOID lpOriginator;
    ULONG nRecipCount;
    PVOID lpRecips;
    ULONG nFileCount;
    MapiFileDescW* lpFiles;
};

using SendMailW = ULONG(WINAPI*)(LHANDLE, ULONG_PTR, MapiMessageW*, FLAGS, ULONG);

// An entry point of the module; void(*)() first, which every function pointer converts from.
template <typename F>
F Proc(HMODULE module, const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

std::string ToAnsi(const std::wstring& text) {
    if (text.empty()) return {};
    // The first call only measures the byte count, and the second fills the buffer. A failed
    // conversion reports 0, which yields an empty string.
    const int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n : 0, '\0');
    if (n > 0)
        WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                            nullptr, nullptr);
    return out;
}

// The wide and ANSI messages differ only in their character type.
template <typename Message, typename Text, typename FileDesc>
Message MakeMessage(Text& subject, Text& note, std::vector<FileDesc>& files) {
    // Value-initialised, so every field not set below is zero or null, including the recipient
    // count and the originator.
    Message message{};
    message.lpszSubject = subject.data();
    message.lpszNoteText = note.data();
    message.nFileCount = static_cast<ULONG>(files.size());
    // A message without attachments passes a null file array rather than a pointer into an empty
    // vector.
    message.lpFiles = files.empty() ? nullptr : files.data();
    return message;
}

class SimpleMapi final : public IMapiClient {
public:
    SimpleMapi() {
        wchar_t folder[MAX_PATH] = {};
        const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
        // A result of 0 means failure, and MAX_PATH or more means the folder did not fit. The
        // module then stays unloaded, so every Logon returns false.
        if (n == 0 || n >= MAX_PATH) return;
        module_ = LoadLibraryW(JoinPath(std::wstring_view(folder, n), L"MAPI32.DLL").c_str());
        if (!module_) return;
        // A missing export leaves its pointer null. Logon refuses without MAPILogon or without
        // both send functions, and Send uses whichever one exists.
        logon_ = Proc<LPMAPILOGON>(module_, "MAPILogon");
        logoff_ = Proc<LPMAPILOGOFF>(module_, "MAPILogoff");
        sendA_ = Proc<LPMAPISENDMAIL>(module_, "MAPISendMail");
        sendW_ = Proc<SendMailW>(module_, "MAPISendMailW");
    }
    ~SimpleMapi() override {
        if (module_) FreeLibrary(module_);
    }

    bool Logon(const std::wstring& profile, unsigned long flags, std::uintptr_t& session) override {
        if (!logon_ || (!sendA_ && !sendW_)) return false;
        std::string name = ToAnsi(profile);
        LHANDLE handle = 0;
        const ULONG result =
            logon_(0, name.empty() ? nullptr : name.data(), nullptr, flags, 0, &handle);
        if (result != SUCCESS_SUCCESS) return false;
        session = handle;
        return true;
    }

    void Send(std::uintptr_t session, const MailMessage& m) override {
        if (sendW_)
            SendWide(session, m);
        else if (sendA_)
            SendAnsi(session, m);
    }

    void Logoff(std::uintptr_t session) override {
        if (logoff_) logoff_(session, 0, 0, 0);
    }

private:
    void SendWide(std::uintptr_t session, const MailMessage& m) {
        // The MAPI records take non-const pointers, so these local copies own every buffer the
        // records point into until the send returns.
        std::wstring subject = m.subject, note = m.note;
        std::vector<std::wstring> paths;
        for (const auto& f : m.files) paths.push_back(f.path);
        std::vector<MapiFileDescW> files(m.files.size());
        for (size_t i = 0; i < files.size(); ++i)
            files[i] = {0, 0, m.files[i].position, paths[i].data(), nullptr, nullptr};
        auto message = MakeMessage<MapiMessageW>(subject, note, files);
        sendW_(session, 0, &message, MAPI_DIALOG, 0);
    }

    // Positions count the note's ANSI characters up to the attachment's place.
    void SendAnsi(std::uintptr_t session, const MailMessage& m) {
        std::string subject = ToAnsi(m.subject), note = ToAnsi(m.note);
        std::vector<std::string> paths;
        std::vector<MapiFileDesc> files(m.files.size());
        for (const auto& f : m.files) paths.push_back(ToAnsi(f.path));
        for (size_t i = 0; i < files.size(); ++i) {
            // In a multibyte code page one character can become several bytes, so the position is
            // recomputed as the byte length of the note up to and including that character, minus
            // one. With position 9 and no multibyte characters, the prefix is 10 bytes and gives
            // 9. If one earlier character becomes 2 bytes, it gives 10.
            const auto prefix = ToAnsi(m.note.substr(0, m.files[i].position + 1));
            files[i] = {0,       0,      static_cast<ULONG>(prefix.size() - 1), paths[i].data(),
                        nullptr, nullptr};
        }
        auto message = MakeMessage<MapiMessage>(subject, note, files);
        sendA_(session, 0, &message, MAPI_DIALOG, 0);
    }

    HMODULE module_ = nullptr;
    LPMAPILOGON logon_ = nullptr;
    LPMAPILOGOFF logoff_ = nullptr;
    LPMAPISENDMAIL sendA_ = nullptr;
    SendMailW sendW_ = nullptr;
};

IMapiClient* g_client = nullptr;

}  // namespace

IMapiClient& SystemMapi() {
    // A function-local static, so MAPI32.DLL is loaded on the first call and freed at program
    // exit.
    static SimpleMapi client;
    return client;
}

// Returns the previous client so the caller can restore it; passing null goes back to the system
// client.
IMapiClient* SetMapi(IMapiClient* client) { return std::exchange(g_client, client); }

void MailFiles(const std::wstring& joinedPaths) {
    MailFiles(g_client ? *g_client : SystemMapi(), BuildMailMessage(joinedPaths));
}

void MailFiles(const std::vector<std::wstring>& paths) {
    MailFiles(g_client ? *g_client : SystemMapi(), BuildMailMessage(paths));
}

}  // namespace zandor::mMapi32
