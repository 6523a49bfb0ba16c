#include "converters/common/converter_host.h"

#include <filesystem>

namespace {

CConverterHooks s_hooks;

} // namespace

CString CanonicalDesignKey(const CString& path) {
    if (path.IsEmpty())
        return path;
    std::error_code error;
    std::filesystem::path resolved =
        std::filesystem::weakly_canonical(std::filesystem::absolute(path.GetString(), error), error);
    if (error)
        return path;
    return CString(resolved.string().c_str());
}

CConverterHooks SetConverterHooks(const CConverterHooks& hooks) {
    CConverterHooks old = s_hooks;
    s_hooks = hooks;
    return old;
}

const CConverterHooks& GetConverterHooks() {
    return s_hooks;
}
