// What the graphics benchmarks share: the graphics host they install (the cache they measure and
// plain GDI font metrics), and the reporter of the ratios (ratio_reporter.h).
#pragma once

#include "bench/ratio_reporter.h"
#include "graphics/host.h"

namespace wd_bench {

class BenchHost : public CGraphicsHost {
public:
    CGdiCache* GetGdiCache() override { return m_pCache; }
    BOOL GetFontMetrics(const LOGFONT& logFont, TEXTMETRIC* pMetrics) override {
        CGraphicsHost* pSelf = SetGraphicsHost(nullptr);
        const BOOL bOk = ::GetFontMetrics(logFont, pMetrics);
        SetGraphicsHost(pSelf);
        return bOk;
    }
    BOOL EditItemModal(CNamedCollection*) override { return FALSE; }
    void UpdateAllDocuments() override {}
    CGdiCache* m_pCache = nullptr;
};

} // namespace wd_bench
