// What the graphic-object fuzz target and its seed writer share: a graphics host with a cache of
// its own and no front end behind it. Included by one source of each program, since it also
// tells the leak checker about fontconfig.
#pragma once

#include "graphics/cache/gdi_cache.h"
#include "graphics/host.h"

// Fontconfig keeps what it reads of its configuration for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace wd_fuzz {

class CGraphicsFuzzHost : public CGraphicsHost {
public:
    CGdiCache* GetGdiCache() override { return &m_cache; }
    BOOL GetFontMetrics(const LOGFONT&, TEXTMETRIC*) override { return FALSE; }
    BOOL EditItemModal(CNamedCollection*) override { return FALSE; }
    void UpdateAllDocuments() override {}
    CGdiCache m_cache{15};
};

} // namespace wd_fuzz
