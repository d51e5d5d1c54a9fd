/*
 * Forwards each tick of the one-second timer to the connection manager.
 */
#include "app/CMyApplication.h"

void CMyApplication::MeasureRoundTrips(void* context, void*, uint32_t, const void*, uint32_t)
{
    static_cast<CMyApplication*>(context)->m_connections->MeasureRoundTrips();
}
