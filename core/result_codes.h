// The program's own result codes (facility and severity bits 0x82000000)
// and the texts the user sees for them.
#pragma once

#include "platform/win32.h"

constexpr HRESULT ERR_DIRECT3D_INIT = static_cast<HRESULT>(0x82000001u);
constexpr HRESULT ERR_NO_DEVICES = static_cast<HRESULT>(0x82000003u);
constexpr HRESULT ERR_NO_WINDOWED_DEVICE = static_cast<HRESULT>(0x82000004u);
constexpr HRESULT ERR_NO_HAL = static_cast<HRESULT>(0x82000005u);
constexpr HRESULT ERR_HAL_LACKS_FEATURES = static_cast<HRESULT>(0x82000006u);
constexpr HRESULT ERR_HAL_CANNOT_WINDOW = static_cast<HRESULT>(0x82000007u);
constexpr HRESULT ERR_HAL_CANNOT_WINDOW_DESKTOP = static_cast<HRESULT>(0x82000008u);
constexpr HRESULT ERR_HAL_LACKS_FEATURES_DESKTOP = static_cast<HRESULT>(0x82000009u);
constexpr HRESULT ERR_DEVICE_STILL_REFERENCED = static_cast<HRESULT>(0x8200000Au);
constexpr HRESULT ERR_MEDIA_LOAD = static_cast<HRESULT>(0x8200000Bu);
constexpr HRESULT ERR_FILE_NOT_FOUND = static_cast<HRESULT>(0x8200000Cu);
constexpr HRESULT ERR_DEVICE_RESET = static_cast<HRESULT>(0x8200000Du);
constexpr HRESULT ERR_DIRECTSOUND_INIT = static_cast<HRESULT>(0x8200000Eu);
constexpr HRESULT ERR_DIRECTINPUT_INIT = static_cast<HRESULT>(0x8200000Fu);
constexpr HRESULT ERR_MOUSE_INIT = static_cast<HRESULT>(0x82000010u);

// The message for a code; "Generic application error." for any code
// without a text of its own.
const char* ErrorMessageText(HRESULT code);
