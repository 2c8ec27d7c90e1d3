// The program's entry: install the resources, start the application and run
// its message loop.  A start that failed (already reported in a message box)
// or a run ended by a fatal report exits with status 1.
#include "app/sim_application.h"
#include "platform/resources.h"

int main()
{
    InstallProgramResources();
    SimApplication& application = Application();
    if (FAILED(application.StartApplication(GetModuleHandleA(nullptr)))) return 1;
    const int status = application.RunMessageLoop();
    return fatalErrorReported ? 1 : status;
}
