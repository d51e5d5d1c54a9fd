/*
 * Calls the registration function of each group in turn; if two groups used the same name, the
 * later one would win, because AddRequest overwrites.
 */
#include "app/automation/AutomationRequests.h"

#include "app/automation/CanvasRequests.h"
#include "app/automation/InputRequests.h"
#include "app/automation/PictureRequests.h"
#include "app/automation/ProgramRequests.h"
#include "app/automation/StateRequest.h"

void AddAutomationRequests(AutomationChannel& channel, CMyApplication& application)
{
    AddProgramRequests(channel);
    AddStateRequest(channel, application);
    AddInputRequests(channel);
    AddCanvasRequests(channel, application);
    AddPictureRequests(channel, application);
}
