// A memory DC on a colour bitmap, white, with helpers to read its pixels as a picture.
#pragma once

#include "platform/win/gdi/gdi.h"

#include <string>
#include <vector>

class MemoryDC {
public:
    MemoryDC(int width, int height) : m_width(width), m_height(height) {
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateCompatibleBitmap(nullptr, width, height);
        m_old = SelectObject(m_dc, m_bitmap);
        Clear();
    }
    ~MemoryDC() {
        SelectObject(m_dc, m_old);
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;

    void Clear() { PatBlt(m_dc, 0, 0, m_width, m_height, WHITENESS); }
    // Every pixel, row by row.
    std::vector<COLORREF> Pixels() const {
        std::vector<COLORREF> out;
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                out.push_back(GetPixel(m_dc, x, y));
        return out;
    }
    // The picture: '#' for a pixel that is not white, '.' for white.
    std::string Picture(int width, int height) const {
        std::string s;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                s += GetPixel(m_dc, x, y) == RGB(255, 255, 255) ? '.' : '#';
            s += '\n';
        }
        return s;
    }
    operator HDC() const { return m_dc; }

    int m_width, m_height;
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};
