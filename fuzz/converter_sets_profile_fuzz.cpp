// A hand-edited profile holding the converter options sheet's sets (I to R), with a design key
// taken from the input. Input: the first line is the design key, the rest the profile file.
// Whatever the bytes: every set loads, the values one saves under the key read back as saved,
// and a set of another design keeps what it read before that save.
#include "params/sets/converter_option_sets.h"
#include "platform/win/profile/profile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct CProfileFolder {
    CProfileFolder() {
        char pattern[] = "/tmp/wd-fuzz-profile-XXXXXX";
        setenv("XDG_CONFIG_HOME", mkdtemp(pattern), 1);
        std::filesystem::create_directories(std::filesystem::path(WdProfilePath()).parent_path());
    }
};

std::string Describe(const CParameterSetP& p) {
    std::string text = std::string(p.GetText0()) + "|" + std::string(p.GetText1()) + "|" +
                       std::string(p.GetText2()) + "|" + std::string(p.GetText3()) + "|" +
                       std::string(p.GetText4()) + "|" + std::string(p.GetText5()) + "|";
    for (int i = 0; i < 7; ++i)
        text += static_cast<char>('0' + p.GetSwitch(i));
    return text + static_cast<char>('0' + p.GetFlag1()) + static_cast<char>('0' + p.GetFlag2());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CProfileFolder s_folder;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t nLine = input.find('\n');
    std::string key = input.substr(0, nLine);
    key = key.substr(0, key.find('\0'));
    std::ofstream(WdProfilePath(), std::ios::binary | std::ios::trunc)
        << (nLine == std::string::npos ? std::string() : input.substr(nLine + 1));

    const CString designKey(key.c_str());
    const CString otherKey = designKey + "#other";
    // Every set takes whatever the file holds.
    static_cast<void>(CParameterSetI(designKey).GetText0());
    static_cast<void>(CParameterSetJ(designKey).GetText0());
    static_cast<void>(CParameterSetK(designKey).GetText0());
    static_cast<void>(CParameterSetL(designKey).GetText0());
    static_cast<void>(CParameterSetM(designKey).GetText0());
    static_cast<void>(CParameterSetN(designKey).GetText0());
    static_cast<void>(CParameterSetO(designKey).GetText0());
    static_cast<void>(CParameterSetQ(designKey).GetText1());
    static_cast<void>(CParameterSetR().GetLastPage());
    const std::string other = Describe(CParameterSetP(otherKey));

    {
        CParameterSetP p(designKey);
        p.SetValues({1, "a]b=c", "x\r\ny", 0, designKey, "[out]", "=", {1, 0, 1, 0, 1, 0, 1}, designKey});
        p.NotifyAllAttach(FALSE);
    }
    CParameterSetP p(designKey);
    if (p.GetText4() != designKey || p.GetText5() != designKey || p.GetText2() != "a]b=c" ||
        p.GetText3() != "x\r\ny" || p.GetText0() != "[out]" || p.GetText1() != "=" || p.GetSwitch(6) != 1 ||
        p.GetFlag1() != 1)
        std::abort();
    if (Describe(CParameterSetP(otherKey)) != other)
        std::abort();
    return 0;
}
