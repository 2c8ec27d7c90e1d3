// Presents a modal dialog with Dear ImGui over the last presented frame of
// the owner window, on the owner's OpenGL context.  User actions reach the
// dialog procedure as the messages of platform/dialog.h.
#include <SDL.h>
#include <GL/gl.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl2.h>
#include <backends/imgui_impl_sdl.h>

#include <cfloat>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/sdl_event_pump.h"

DialogHook CurrentDialogHook();

namespace {

constexpr float kPixelsPerDialogUnit = 1.75f; // horizontal dialog units to pixels
constexpr float kBackgroundDim = 0.45f;       // alpha of the dark veil over the scene
constexpr Uint32 kFrameDelayMs = 8;           // between dialog frames

// One user action, applied after the frame's controls are drawn (a refill
// may rebuild the lists being drawn).
struct PendingAction {
    enum Kind { None, Button, Radio, ListItem, Slider } kind = None;
    int id = 0;
    int value = 0;
};

// "&Adapter:" -> "Adapter:"
std::string WithoutMnemonic(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

// The last frame the owner presented, as a texture; 0 when unreadable.
GLuint CaptureFrontBuffer(SDL_Window* window, int* width, int* height)
{
    SDL_GL_GetDrawableSize(window, width, height);
    if (*width <= 0 || *height <= 0) return 0;
    std::vector<unsigned char> pixels(static_cast<size_t>(*width) * *height * 4);
    GLint oldReadBuffer = 0, oldTexture = 0, oldPack = 0;
    glGetIntegerv(GL_READ_BUFFER, &oldReadBuffer);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &oldTexture);
    glGetIntegerv(GL_PACK_ALIGNMENT, &oldPack);
    glReadBuffer(GL_FRONT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, *width, *height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, oldPack);
    glReadBuffer(static_cast<GLenum>(oldReadBuffer));
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, *width, *height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(oldTexture));
    return texture;
}

void DrawSliderTicks(const DialogControl& control)
{
    if (control.rangeMax <= control.rangeMin) return;
    const ImVec2 lo = ImGui::GetItemRectMin();
    const ImVec2 hi = ImGui::GetItemRectMax();
    const float grab = ImGui::GetStyle().GrabMinSize;
    const float left = lo.x + grab * 0.5f, right = hi.x - grab * 0.5f;
    ImDrawList* draw = ImGui::GetWindowDrawList();
    for (int tick : control.ticks) {
        const float t = static_cast<float>(tick - control.rangeMin) / (control.rangeMax - control.rangeMin);
        const float x = left + t * (right - left);
        draw->AddLine(ImVec2(x, lo.y - 3.0f), ImVec2(x, lo.y), IM_COL32(200, 200, 200, 255));
    }
}

// closeOpenList: Escape or Enter came while a drop-down list was open; the
// list closes and the dialog stays, as a list box takes those keys itself.
PendingAction DrawControls(DialogWindow* dialog, bool closeOpenList)
{
    PendingAction action;
    std::vector<const DialogControl*> buttons;
    for (const DialogControl& control : dialog->controls) {
        ImGui::PushID(control.id == IDC_STATIC ? static_cast<int>(&control - dialog->controls.data()) + 100000
                                               : control.id);
        ImGui::BeginDisabled(!control.enabled);
        switch (control.kind) {
        case DialogControlKind::GroupBox:
            ImGui::Spacing();
            ImGui::TextDisabled("%s", control.text.c_str());
            ImGui::Separator();
            break;
        case DialogControlKind::Label:
            ImGui::TextUnformatted(WithoutMnemonic(control.text).c_str());
            break;
        case DialogControlKind::DropDownList: {
            const char* shown = control.selected >= 0 && control.selected < static_cast<int>(control.items.size())
                                    ? control.items[control.selected].text.c_str()
                                    : "";
            ImGui::SetNextItemWidth(-1.0f);
            if (ImGui::BeginCombo("##list", shown)) {
                if (closeOpenList) ImGui::CloseCurrentPopup();
                for (int i = 0; i < static_cast<int>(control.items.size()); ++i) {
                    if (ImGui::Selectable(control.items[i].text.c_str(), i == control.selected))
                        action = {PendingAction::ListItem, control.id, i};
                }
                ImGui::EndCombo();
            }
            break;
        }
        case DialogControlKind::RadioButton:
            if (ImGui::RadioButton(WithoutMnemonic(control.text).c_str(), control.checked))
                action = {PendingAction::Radio, control.id, 0};
            break;
        case DialogControlKind::Slider: {
            int value = control.position;
            ImGui::SetNextItemWidth(-1.0f);
            if (ImGui::SliderInt("##slider", &value, control.rangeMin, control.rangeMax, ""))
                action = {PendingAction::Slider, control.id, value};
            DrawSliderTicks(control);
            break;
        }
        case DialogControlKind::PushButton:
            buttons.push_back(&control);
            break;
        }
        ImGui::EndDisabled();
        ImGui::PopID();
    }
    ImGui::Spacing();
    ImGui::Separator();
    for (const DialogControl* button : buttons) {
        ImGui::SameLine();
        ImGui::PushID(button->id);
        if (ImGui::Button(WithoutMnemonic(button->text).c_str(), ImVec2(90.0f, 0.0f)))
            action = {PendingAction::Button, button->id, 0};
        ImGui::PopID();
    }
    return action;
}

void Apply(DialogWindow* dialog, const PendingAction& action)
{
    switch (action.kind) {
    case PendingAction::Button: ClickButton(dialog, action.id); break;
    case PendingAction::Radio: ClickRadioButton(dialog, action.id); break;
    case PendingAction::ListItem: ChooseListItem(dialog, action.id, action.value); break;
    case PendingAction::Slider: MoveSlider(dialog, action.id, action.value); break;
    case PendingAction::None: break;
    }
}

int DefaultButtonId(const DialogWindow& dialog)
{
    for (const DialogControl& control : dialog.controls) {
        if (control.kind == DialogControlKind::PushButton && control.isDefault) return control.id;
    }
    return IDOK;
}

// The pointer as the owner window's own mouse events place it.  This ImGui
// back end reads the pointer from the X server's global state, which SDL
// refreshes only on raw device motion: a pointer moved by a remote desktop
// or warped never reaches it, and a slider could not be dragged.  The
// window's motion and button events carry every move.
struct EventPointer {
    bool known;    // an event has placed the pointer since the dialog opened
    ImVec2 where;  // pixels in the owner window; off-screen once it has left
    bool held[3];  // left, right, middle
};

// The open dialog's keyboard answer and pointer, taken by the event observer.
struct ModalInput {
    DialogWindow* dialog;
    int buttonPressed;  // IDOK/IDCANCEL from Enter, Escape or a close request; 0 none
    bool closeOpenList; // Enter or Escape while a drop-down list is open
    EventPointer pointer;
};
ModalInput modal;

void NotePointerEvent(const SDL_Event& event)
{
    EventPointer& pointer = modal.pointer;
    switch (event.type) {
    case SDL_MOUSEMOTION:
        pointer.known = true;
        pointer.where = ImVec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        pointer.known = true;
        pointer.where = ImVec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        const int index = event.button.button == SDL_BUTTON_LEFT    ? 0
                          : event.button.button == SDL_BUTTON_RIGHT ? 1
                          : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                     : -1;
        if (index >= 0) pointer.held[index] = event.type == SDL_MOUSEBUTTONDOWN;
        break;
    }
    case SDL_WINDOWEVENT:
        // Left without a button held (no capture): nothing is hovered.
        if (event.window.event == SDL_WINDOWEVENT_LEAVE && !pointer.held[0] && !pointer.held[1] &&
            !pointer.held[2])
            pointer.where = ImVec2(-FLT_MAX, -FLT_MAX);
        break;
    default:
        break;
    }
}

// After the back end's own reading: the events' pointer wins once known.
void ApplyEventPointer()
{
    if (!modal.pointer.known) return;
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = modal.pointer.where;
    for (int b = 0; b < 3; ++b) io.MouseDown[b] = io.MouseDown[b] || modal.pointer.held[b];
}

// Sees every SDL event while the dialog is open.  Input goes to ImGui only;
// window events pass on to the window layer, so a close request still
// arrives as WM_CLOSE once the dialog has ended (as Cancel).
bool ObserveDialogEvent(const SDL_Event& event)
{
    ImGui_ImplSDL2_ProcessEvent(&event);
    NotePointerEvent(event);
    if (event.type == SDL_QUIT) {
        modal.buttonPressed = IDCANCEL;
        return false;
    }
    if (event.type == SDL_WINDOWEVENT) {
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) modal.buttonPressed = IDCANCEL;
        return false;
    }
    if (event.type != SDL_KEYDOWN) return true;
    const SDL_Keycode key = event.key.keysym.sym;
    if (key != SDLK_ESCAPE && key != SDLK_RETURN && key != SDLK_KP_ENTER) return true;
    if (ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId))
        modal.closeOpenList = true;
    else
        modal.buttonPressed = key == SDLK_ESCAPE ? IDCANCEL : DefaultButtonId(*modal.dialog);
    return true;
}

}  // namespace

INT_PTR RunModalDialog(HWND owner, DialogWindow* dialog, LPARAM param)
{
    dialog->ended = false;
    dialog->result = 0;
    if (DialogHook hook = CurrentDialogHook()) {
        SendInitDialog(dialog, param);
        PaintDialog(dialog);
        hook(dialog);
        return dialog->ended ? dialog->result : IDCANCEL;
    }

    SDL_Window* window = static_cast<SDL_Window*>(GetNativeWindow(owner));
    SDL_GLContext context = SDL_GL_GetCurrentContext();
    if (window == nullptr || context == nullptr) return -1;

    SendInitDialog(dialog, param);

    // The pointer is captured for cab look while the mouse is acquired;
    // the dialog needs a free cursor.
    const SDL_bool wasRelative = SDL_GetRelativeMouseMode();
    SDL_SetRelativeMouseMode(SDL_FALSE);

    int width = 0, height = 0;
    const GLuint background = CaptureFrontBuffer(window, &width, &height);

    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGuiContext* imgui = ImGui::CreateContext();
    ImGui::SetCurrentContext(imgui);
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window, context);
    ImGui_ImplOpenGL2_Init();

    modal = ModalInput{dialog, 0, false, EventPointer{}};
    SetSdlEventObserver(ObserveDialogEvent);
    while (!dialog->ended) {
        PumpWindowEvents();
        if (modal.buttonPressed != 0) {
            const int button = modal.buttonPressed;
            modal.buttonPressed = 0;
            ClickButton(dialog, button);
        }
        if (dialog->ended) break;

        PaintDialog(dialog);
        ImGui_ImplOpenGL2_NewFrame();
        ImGui_ImplSDL2_NewFrame();
        ApplyEventPointer();
        ImGui::NewFrame();

        const ImVec2 display = ImGui::GetIO().DisplaySize;
        ImDrawList* back = ImGui::GetBackgroundDrawList();
        if (background != 0)
            back->AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(background)), ImVec2(0, 0), display,
                           ImVec2(0, 1), ImVec2(1, 0));  // GL rows run bottom-up
        back->AddRectFilled(ImVec2(0, 0), display, IM_COL32(0, 0, 0, static_cast<int>(kBackgroundDim * 255)));

        ImGui::SetNextWindowPos(ImVec2(display.x * 0.5f, display.y * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
        ImGui::SetNextWindowSize(ImVec2(dialog->width * kPixelsPerDialogUnit, 0.0f), ImGuiCond_Always);
        const std::string title = dialog->caption + "###modal";
        PendingAction action;
        if (ImGui::Begin(title.c_str(), nullptr,
                         ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                             ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove))
            action = DrawControls(dialog, modal.closeOpenList);
        modal.closeOpenList = false;
        ImGui::End();
        ImGui::Render();

        // The device's own clear colour and viewport stay as they were.
        GLfloat oldClear[4];
        GLint oldViewport[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, oldClear);
        glGetIntegerv(GL_VIEWPORT, oldViewport);
        glViewport(0, 0, width, height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
        glClearColor(oldClear[0], oldClear[1], oldClear[2], oldClear[3]);
        glViewport(oldViewport[0], oldViewport[1], oldViewport[2], oldViewport[3]);
        SDL_GL_SwapWindow(window);

        Apply(dialog, action);
        SDL_Delay(kFrameDelayMs);
    }

    SetSdlEventObserver(nullptr);
    modal = ModalInput{};
    ImGui_ImplOpenGL2_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(imgui);
    ImGui::SetCurrentContext(previous);
    if (background != 0) glDeleteTextures(1, &background);
    SDL_SetRelativeMouseMode(wasRelative);
    return dialog->result;
}
