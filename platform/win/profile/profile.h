// The Win32 profile functions on INI files (see ini_file.h for the file itself).
//
// The program's own profile, which GetProfile*/WriteProfile* use, is
// $XDG_CONFIG_HOME/wiredraw/wiredraw.ini, else ~/.config/wiredraw/wiredraw.ini. A private profile
// named without a folder lives beside it. Each read sees the file as it is (outside a burst, below);
// each write that changes it rewrites it atomically.
#pragma once

#include "platform/win/types.h"

#include <string>

std::string WdProfilePath();
// The file a private-profile name refers to.
std::string WdPrivateProfilePath(LPCSTR fileName);

// Win32 rules: a null section lists the section names and a null key the keys of the section, each
// NUL-terminated with one more NUL at the end (cut: size - 2 is returned); otherwise the value or
// the default (null means "", trailing blanks removed) is copied, cut to size - 1 bytes.
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buf, DWORD size,
                               LPCSTR fileName);
// A null key deletes the section, a null value the key; all three null does nothing and succeeds.
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);
// The leading decimal number of the value (with a sign); 0 for a value that is no number, the
// default when the key is missing or empty.
UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);
DWORD GetPrivateProfileSectionNamesA(LPSTR buf, DWORD size, LPCSTR fileName);

// While one lives, the profile reads of its thread look for changes made by others at the first
// read only: a caller reading many values in a row (the items of a settings set) pays for one look
// and reads one state of the file. Writes always look. Bursts nest.
class WdProfileReadBurst {
public:
    WdProfileReadBurst();
    ~WdProfileReadBurst();
    WdProfileReadBurst(const WdProfileReadBurst&) = delete;
    WdProfileReadBurst& operator=(const WdProfileReadBurst&) = delete;
};

DWORD GetProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buf, DWORD size);
BOOL WriteProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value);
UINT GetProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue);

#define GetPrivateProfileString GetPrivateProfileStringA
#define WritePrivateProfileString WritePrivateProfileStringA
#define GetPrivateProfileInt GetPrivateProfileIntA
#define GetPrivateProfileSectionNames GetPrivateProfileSectionNamesA
#define GetProfileString GetProfileStringA
#define WriteProfileString WriteProfileStringA
#define GetProfileInt GetProfileIntA
