#pragma once
// Files dropped on a Scintilla box: the box's own drop target takes text only, so a file dropped
// on it would be refused. This target stands in front of it, takes the files itself and hands
// every other drop (text, as any editor takes it) on to the box's own target.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <functional>
#include <string>

namespace zerft {

// Puts a target in front of the drop target that the window `box` registered; `dropped` gets the
// first file of each drop of files, once the drop is over. Leaves the box as it is when it has
// no target that can be found.
void TakeDroppedFiles(HWND box, std::function<void(const std::wstring& path)> dropped);

}  // namespace zerft
