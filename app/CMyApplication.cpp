#include "app/CMyApplication.h"

#include "framework/data/UMemory.h"

#include <cstring>

namespace {
const unsigned char s_unnamed[] = "\x09(unnamed)";
} // namespace

CMyApplication::CMyApplication()
{
    std::memcpy(m_userName, s_unnamed, sizeof s_unnamed);
}

CMyApplication::~CMyApplication() = default;

void CMyApplication::Initialize()
{
    m_hostBuffer = static_cast<uint8_t*>(UMemory::NewPtr(256));
    m_hostBufferSize = 256;
    m_hostLinkState = 0;
}

void CMyApplication::UserQuit()
{
    Quit();
}

void CMyApplication::Hit(CWindow*, const HitRecord&)
{
}

void CMyApplication::Message(void* object, uint32_t type, const void* data, uint32_t size)
{
    switch (type) {
    default:
        CApplication::Message(object, type, data, size);
        break;
    }
}
