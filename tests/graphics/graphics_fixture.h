// The stand-in application for graphic object tests: a design cache over a profile in a
// temporary XDG_CONFIG_HOME, a screen-sized memory DC, and a document that records what a group
// tells it.
#pragma once

#include "graphics/cache/design_gdi_cache.h"
#include "graphics/host.h"
#include "graphics/objects/draw_obj.h"
#include "platform/afx/gdi/dc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A profile folder of its own for the test's lifetime.
class TempConfigHome {
public:
    TempConfigHome() {
        char pattern[] = "/tmp/wd-graphics-XXXXXX";
        m_path = mkdtemp(pattern);
        const char* old = std::getenv("XDG_CONFIG_HOME");
        m_hadOld = old != nullptr;
        if (m_hadOld)
            m_old = old;
        setenv("XDG_CONFIG_HOME", m_path.c_str(), 1);
    }
    ~TempConfigHome() {
        if (m_hadOld)
            setenv("XDG_CONFIG_HOME", m_old.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    std::string m_old;
    bool m_hadOld = false;
};

class TestHost : public CGraphicsHost {
public:
    CGdiCache* GetGdiCache() override { return m_pCache; }
    BOOL GetFontMetrics(const LOGFONT& logFont, TEXTMETRIC* pMetrics) override {
        CGraphicsHost* pSelf = SetGraphicsHost(nullptr);
        const BOOL bOk = ::GetFontMetrics(logFont, pMetrics);
        SetGraphicsHost(pSelf);
        return bOk;
    }
    BOOL EditItemModal(CNamedCollection* pItems) override {
        m_pEdited = pItems;
        return m_bAccept;
    }
    void UpdateAllDocuments() override { ++m_nBroadcasts; }

    CGdiCache* m_pCache = nullptr;
    CNamedCollection* m_pEdited = nullptr;
    BOOL m_bAccept = TRUE;
    int m_nBroadcasts = 0;
};

class TestDocument : public CDrawObjDocument {
public:
    void Deselect(CDrawObj* pObj, BOOL bRedraw, BOOL bUpdateSelection) override {
        m_deselected.push_back(pObj);
        m_deselectFlags.emplace_back(bRedraw, bUpdateSelection);
    }
    void InvalidateRect(const CRect* pRect, BOOL bRedraw, BOOL bUpdateSelection) override {
        m_invalidated.push_back(pRect != nullptr ? *pRect : CRect(-1, -1, -1, -1));
        m_invalidateFlags.emplace_back(bRedraw, bUpdateSelection);
    }
    std::vector<CDrawObj*> m_deselected;
    std::vector<CRect> m_invalidated;
    // The redraw and update-selection flags of each call.
    std::vector<std::pair<BOOL, BOOL>> m_deselectFlags, m_invalidateFlags;
};

// A memory DC on a white colour bitmap.
class MemoryCanvas {
public:
    MemoryCanvas(int width, int height) : m_width(width), m_height(height) {
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateCompatibleBitmap(nullptr, width, height);
        m_pOld = m_dc.SelectObject(&m_bitmap);
        Clear();
    }
    ~MemoryCanvas() { m_dc.SelectObject(m_pOld); }
    void Clear() { m_dc.PatBlt(0, 0, m_width, m_height, WHITENESS); }
    std::vector<COLORREF> Pixels() const {
        std::vector<COLORREF> out;
        out.reserve(static_cast<size_t>(m_width) * static_cast<size_t>(m_height));
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                out.push_back(m_dc.GetPixel(x, y));
        return out;
    }
    // The smallest rectangle holding every pixel that is not white; empty when all are white.
    CRect InkedRect() const {
        int left = m_width, top = m_height, right = 0, bottom = 0;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                if (m_dc.GetPixel(x, y) != RGB(255, 255, 255)) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x + 1);
                    bottom = std::max(bottom, y + 1);
                }
        return right > left ? CRect(left, top, right, bottom) : CRect(0, 0, 0, 0);
    }
    // '#' for a pixel that is not white.
    std::string Picture(int width, int height) const {
        std::string s;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                s += m_dc.GetPixel(x, y) == RGB(255, 255, 255) ? '.' : '#';
            s += '\n';
        }
        return s;
    }
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOld = nullptr;
    int m_width, m_height;
};

// Every graphics test runs with the draw-object classes registered, a design cache of capacity
// 15 installed as the application's, and its own profile.
class GraphicsTest : public ::testing::Test {
protected:
    GraphicsTest() {
        RegisterDrawObjClasses();
        m_pCache = std::make_unique<CDesignGdiCache>(15);
        m_pCache->m_nColorMode = 1;
        m_host.m_pCache = m_pCache.get();
        m_pOldHost = SetGraphicsHost(&m_host);
    }
    ~GraphicsTest() override {
        SetGraphicsHost(m_pOldHost);
        m_pCache.reset();
        CGdiObject::DeleteTempMap();
        CDC::DeleteTempMap();
    }

    TempConfigHome m_config;
    std::unique_ptr<CDesignGdiCache> m_pCache;
    TestHost m_host;
    CGraphicsHost* m_pOldHost = nullptr;
};

// One record of a recording DC, as EnumMetaFile hands it out.
struct MetaCall {
    WORD function;
    std::vector<WORD> params;
    int Param(size_t i) const { return i < params.size() ? static_cast<SHORT>(params[i]) : 0; }
    // Colours and other double words: low word first.
    DWORD Dword(size_t i) const {
        return i + 1 < params.size() ? static_cast<DWORD>(params[i] | (params[i + 1] << 16)) : 0;
    }
};

// The text of a text-out record: y, x, count, options, the rectangle when there is one, the
// bytes, then the widths when there are any.
inline std::string TextOf(const MetaCall& call) {
    std::string text;
    const int n = call.Param(2);
    const size_t nExtra = call.params.size() - 4 - static_cast<size_t>((n + 1) / 2);
    const size_t nAt = nExtra == 4 || nExtra == 4 + static_cast<size_t>(n) ? 8 : 4;
    for (int i = 0; i < n; ++i) {
        const WORD w = call.params[nAt + static_cast<size_t>(i / 2)];
        text += static_cast<char>(i % 2 == 0 ? (w & 0xFF) : (w >> 8));
    }
    return text;
}

// Records what a drawing does: the output is a metafile DC, questions go to an information
// context of the device named (the screen or a printer), as print preview arranges it.
class RecordingDC {
public:
    explicit RecordingDC(LPCSTR device = "DISPLAY") {
        m_hMeta = CreateMetaFileA(nullptr);
        m_hInfo = CreateICA(nullptr, device, nullptr, nullptr);
        m_dc.SetOutputDC(m_hMeta);
        m_dc.SetAttribDC(m_hInfo);
        m_dc.m_bPrinting = std::string(device) != "DISPLAY";
    }
    ~RecordingDC() {
        if (m_hMeta != nullptr)
            DeleteMetaFile(CloseMetaFile(m_hMeta));
        DeleteDC(m_hInfo);
    }
    // Ends the recording and answers every call.
    std::vector<MetaCall> Calls() {
        m_dc.ReleaseOutputDC();
        m_dc.ReleaseAttribDC();
        HMETAFILE hMF = CloseMetaFile(m_hMeta);
        m_hMeta = nullptr;
        std::vector<MetaCall> calls;
        EnumMetaFile(
            nullptr, hMF,
            [](HDC, HANDLETABLE*, METARECORD* record, int, LPARAM param) {
                auto* out = reinterpret_cast<std::vector<MetaCall>*>(param);
                MetaCall call{record->rdFunction, {}};
                for (DWORD i = 0; i + 3 < record->rdSize; ++i)
                    call.params.push_back(record->rdParm[i]);
                out->push_back(call);
                return 1;
            },
            reinterpret_cast<LPARAM>(&calls));
        DeleteMetaFile(hMF);
        return calls;
    }
    CDC m_dc;
    HDC m_hMeta;
    HDC m_hInfo;
};

inline std::vector<MetaCall> CallsOf(const std::vector<MetaCall>& calls, WORD function) {
    std::vector<MetaCall> out;
    for (const MetaCall& c : calls)
        if (c.function == function)
            out.push_back(c);
    return out;
}
