// The companion's program name, shared by its windows and tests.
extern const wchar_t kTrayProgramName[] = L"Kelvane";
