/*
 * Fixed identifier lists for each serial setting; the set-up dialog makes one entry per identifier
 * in this order, and a stored value missing from its list selects the list's first entry.
 */
#include "core/SerialSettings.h"

QStringList TSerialSettings::BaudRates()
{
    return {"br___110", "br___300", "br___600", "br__1200", "br__2400", "br__4800",
            "br__9600", "br_14400", "br_19200", "br_38400", "br_56000", "br_57600",
            "br115200", "br128000", "br230400", "br256000", "br460800", "br921600"};
}
QStringList TSerialSettings::DataBitsList() { return {"db8bits", "db7bits", "db6bits", "db5bits"}; }
QStringList TSerialSettings::StopBitsList() { return {"sbOne", "sbOneAndHalf", "sbTwo"}; }
QStringList TSerialSettings::ParityList() { return {"pNone", "pOdd", "pEven", "pMark", "pSpace"}; }
QStringList TSerialSettings::FlowControlList() { return {"fcNone", "fcXonXoff", "fcHardware"}; }
