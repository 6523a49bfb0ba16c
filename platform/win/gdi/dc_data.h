// Inside the GDI: the device context, its state, and the driver table under it.
#pragma once

#include "platform/win/gdi/device_caps.h"
#include "platform/win/gdi/objects_data.h"
#include "platform/win/gdi/raster.h"
#include "platform/win/gdi/region_data.h"

#include <cairo.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wd::gdi {

class DC;

// What a DC's drawing calls reach, in the logical coordinates the caller gave. The device
// drivers (image surface, PDF) map and paint; the recording driver stores the calls.
class GdiDriver {
public:
    virtual ~GdiDriver() = default;
    virtual bool IsRecording() const { return false; }
    // A one-to-one copy of another DC's colour pixels to the device rectangle, the source's device
    // top left given, straight from the source; false leaves it to StretchImage.
    virtual bool CopyPixels(DC& dc, const RECT& dest, DC& source, POINT sourceTopLeft) {
        (void)dc, (void)dest, (void)source, (void)sourceTopLeft;
        return false;
    }

    virtual BOOL LineTo(DC& dc, int x, int y) = 0;
    virtual BOOL Polyline(DC& dc, const POINT* points, int count) = 0;
    virtual BOOL PolyPolygon(DC& dc, const POINT* points, const INT* counts, int polygons) = 0;
    virtual BOOL Rectangle(DC& dc, int left, int top, int right, int bottom) = 0;
    virtual BOOL RoundRect(DC& dc, int left, int top, int right, int bottom, int width, int height) = 0;
    virtual BOOL Ellipse(DC& dc, int left, int top, int right, int bottom) = 0;
    // kind: 0 arc, 1 pie, 2 chord.
    virtual BOOL ArcShape(DC& dc, int kind, const RECT& box, POINT start, POINT end) = 0;
    virtual BOOL PatBlt(DC& dc, int x, int y, int width, int height, DWORD rop) = 0;
    // source is in the destination's pixel form, srcWidth x srcHeight pixels.
    virtual BOOL StretchImage(DC& dc, int x, int y, int width, int height,
                              const std::vector<uint32_t>& source, int srcWidth, int srcHeight,
                              DWORD rop) = 0;
    virtual COLORREF SetPixel(DC& dc, int x, int y, COLORREF colour) = 0;
    virtual BOOL FloodFill(DC& dc, int x, int y, COLORREF colour, UINT type) = 0;
    virtual BOOL ExtTextOut(DC& dc, int x, int y, UINT options, const RECT* rect, const char* text,
                            UINT count, const INT* dx) = 0;
    // Records a state change (recording driver only).
    virtual void RecordState(DC& dc, WORD function, std::initializer_list<int> args) {
        (void)dc;
        (void)function;
        (void)args;
    }
    virtual void RecordSelect(DC& dc, HGDIOBJ object) {
        (void)dc;
        (void)object;
    }

    // Printing; answers > 0 on success.
    virtual int StartDoc(DC& dc, const DOCINFOA& info);
    virtual int StartPage(DC& dc);
    virtual int EndPage(DC& dc);
    virtual int EndDoc(DC& dc);
    virtual int AbortDoc(DC& dc);
};

struct DcState {
    int mapMode = MM_TEXT;
    POINT windowOrg{0, 0};
    POINT viewportOrg{0, 0};
    SIZE windowExt{1, 1};
    SIZE viewportExt{1, 1};
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    HGDIOBJ bitmap = nullptr; // memory DCs
    int rop2 = R2_COPYPEN;
    int bkMode = OPAQUE;
    COLORREF bkColour = RGB(255, 255, 255);
    COLORREF textColour = RGB(0, 0, 0);
    UINT textAlign = TA_LEFT | TA_TOP;
    int polyFillMode = ALTERNATE;
    int stretchMode = BLACKONWHITE;
    int charExtra = 0;
    POINT current{0, 0};            // logical
    POINT brushOrg{0, 0};           // device
    std::optional<RegionData> clip; // device coordinates
};

enum class DcKind { Memory, Surface, Info, Printer, Metafile };

class DC : public GdiObject {
public:
    DC(DcKind kind, const DeviceDescription& device);
    ~DC() override;

    GdiDriver& Driver() { return *m_driver; }

    // Mapping (logical <-> device) with GDI's rounding.
    POINT ToDevice(int x, int y) const;
    POINT ToLogical(int x, int y) const;
    RECT ToDevice(const RECT& logical) const; // normalised
    int WidthToDevice(int width) const;
    int HeightToDevice(int height) const;
    void FixIsotropic();
    void SetMapModeDefaults(int mode);

    // Drawing targets of the device drivers.
    PixelTarget Target() const;
    // The device area drawing can reach: the visible part and the clip region together.
    const ClipRects& EffectiveClip();
    void ClipChanged() { m_clipValid = false; }
    RECT DeviceBounds() const;

    // Replace the object selected in a slot, keeping the select counts.
    void Hold(HGDIOBJ& slot, HGDIOBJ object);

    // Paint sources from the selected objects.
    PaintSource PenSource() const;
    bool BrushSource(HGDIOBJ brush, PaintSource& source) const; // false for a null brush
    const RealFont& Font() const;
    LOGFONTA DeviceFont() const; // the selected font with its sizes in device pixels

    DcKind m_kind;
    DeviceDescription m_device;
    std::unique_ptr<GdiDriver> m_driver;
    DcState m_state;
    std::vector<DcState> m_saved;

    // Surface DCs: the window's backing surface and the visible part, in device coordinates.
    cairo_surface_t* m_surface = nullptr;
    POINT m_origin{0, 0};
    std::optional<RegionData> m_visible;
    HWND m_hwnd = nullptr;

    // Printer DCs.
    DEVMODEA m_devmode{};
    ABORTPROC m_abortProc = nullptr;
    int m_pageWidth = 0; // device pixels, as oriented
    int m_pageHeight = 0;

private:
    ClipRects m_effective;
    bool m_clipValid = false;
};

DC* FindDC(HDC handle);

// Copies one field of a DC's state out; false for an unknown DC or a null out.
template <typename T>
BOOL GetStateField(HDC handle, T DcState::*field, T* out) {
    DC* dc = FindDC(handle);
    if (dc == nullptr || out == nullptr)
        return FALSE;
    *out = dc->m_state.*field;
    return TRUE;
}
// Sets (or, with offset, moves by x and y) one point of a DC's state, noting the old one in
// previous; record is the metafile record a recording DC writes for it.
BOOL SetStatePoint(HDC handle, POINT DcState::*field, int x, int y, LPPOINT previous, bool offset,
                   WORD record);
// Creates the DC object and enters it in the handle table.
HDC AddDC(std::unique_ptr<DC> dc);
std::unique_ptr<GdiDriver> MakeImageDriver();
std::unique_ptr<GdiDriver> MakePdfDriver();
std::unique_ptr<GdiDriver> MakeRecordingDriver();

// The pixels of a DC's rectangle (device coordinates) converted for a destination DC, by GDI's
// rules for monochrome sources and destinations; pixels outside the source are white.
std::vector<uint32_t> ReadPixels(DC& source, const RECT& rect, DC& dest);

} // namespace wd::gdi
