// UTF-8 and UTF-16 conversion at the storage layer's edge: element names are UTF-16, the rest of
// the program holds UTF-8 texts and paths.
#pragma once

#include <string>
#include <string_view>

// Both return false (and leave out empty) for ill-formed input: a stray continuation byte, an
// overlong or out-of-range sequence, a lone surrogate.
bool Utf8ToUtf16(std::string_view in, std::u16string& out);
bool Utf16ToUtf8(std::u16string_view in, std::string& out);
