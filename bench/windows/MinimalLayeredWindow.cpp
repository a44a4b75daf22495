// The yardstick of bench-windows: the least a program can do to show a 920x620 per-pixel-alpha
// window on this system. It reports its first present as petsim does (PETSIM_TRACE_STARTUP=1),
// then presents N more frames, each with every pixel changed, and prints the mean time of one
// ("present 1.234 ms"). Usage: bench_minimal_window.exe [N]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/StartupTrace.h"

namespace {

constexpr int kWidth = 920;
constexpr int kHeight = 620;

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 0;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"MinimalLayeredWindow";
  RegisterClassW(&windowClass);
  HWND window = CreateWindowExW(WS_EX_LAYERED, windowClass.lpszClassName, L"minimal", WS_POPUP | WS_SYSMENU, 50, 50,
                                kWidth, kHeight, nullptr, nullptr, windowClass.hInstance, nullptr);

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = kWidth;
  info.bmiHeader.biHeight = -kHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  auto* pixels = static_cast<unsigned*>(bits);
  // A picture made elsewhere and copied in, as a canvas's is.
  std::vector<unsigned> picture(static_cast<std::size_t>(kWidth) * kHeight);

  auto present = [&](unsigned colour) {
    for (unsigned& p : picture) p = colour;
    GdiFlush();
    std::copy(picture.begin(), picture.end(), pixels);
    SIZE size{kWidth, kHeight};
    POINT origin{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(window, nullptr, nullptr, &size, dc, &origin, 0, &blend, ULW_ALPHA);
  };
  present(0xff808080u);
  ShowWindow(window, SW_SHOW);
  if (platform::StartupTraceWanted()) platform::PrintStartupTrace("first present");

  if (frames > 0) {
    const double start = platform::MonotonicSeconds();
    for (int n = 0; n < frames; ++n) present(n % 2 == 0 ? 0xff406080u : 0xff608040u);
    std::printf("present %.3f ms\n", (platform::MonotonicSeconds() - start) * 1000.0 / frames);
    std::fflush(stdout);
  } else {
    // Stays until it is closed, like a program (the benchmark ends it).
    MSG message;
    while (IsWindow(window) && GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  }
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  DestroyWindow(window);
  return 0;
}
