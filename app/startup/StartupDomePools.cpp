// The dome message server's part of the start-up.

#include "app/startup/StartupDomePools.h"

void PrepareDomePools(bool domeEdition, int32_t connections, IStartupDomeServer& server)
{
    if (!domeEdition)
        return;
    server.CreateReceivePool(connections);
    server.ConnectReceiveQueue();
    server.CreateReplyPool(connections);
}
