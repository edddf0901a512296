/*
 * Binds the key table to an IniFile, turning each key's NUL-terminated UTF-16 default into the
 * QString returned when the key is missing.
 */
#include "platform/settingkeys.h"

#include "platform/inifile.h"

QString readKey(const IniFile &ini, const SettingKey &key)
{
    return ini.value(QStringView(key.section), QStringView(key.key),
                     QString::fromUtf16(key.defaultValue));
}

void writeKey(IniFile &ini, const SettingKey &key, const QString &value)
{
    ini.setValue(QStringView(key.section), QStringView(key.key), value);
}
