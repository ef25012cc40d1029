#include "platform/qt/font_config_reader.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

FontConfigReader::FontConfigReader()
{
    try {
        m_thread = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread: Qt reads the configuration when it needs it.
    }
}

FontConfigReader::~FontConfigReader()
{
    Wait();
}

void FontConfigReader::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
