// The program's message boxes caught by the hook instead of shown, their
// texts kept in order for the test to read.
#pragma once

#include <string>
#include <vector>

#include "platform/win32.h"

inline std::vector<std::string>& CaughtBoxes()
{
    static std::vector<std::string> texts;
    return texts;
}
inline int CatchBox(const char* text, const char*, UINT)
{
    CaughtBoxes().push_back(text);
    return IDOK;
}
// From now on boxes are caught, the record starting empty; the test puts
// SetMessageBoxHook(nullptr) back at its end.
inline void CatchMessageBoxes()
{
    CaughtBoxes().clear();
    SetMessageBoxHook(CatchBox);
}
