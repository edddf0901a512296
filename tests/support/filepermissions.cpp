/*
 * For an object's lifetime, removes root's file-override capabilities from the thread's effective
 * set through raw capget/capset calls. The effective words are saved first so that the destructor
 * can put them back; for a non-root user nothing happens.
 */
#include "support/filepermissions.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

bool getCaps(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capget, &header, data) == 0;
}

bool setCaps(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capset, &header, data) == 0;
}

constexpr unsigned bit(int cap)
{
    // Position of the capability within its 32-bit word; CAP_FOWNER (3) gives 1u << 3.
    return 1u << (cap % 32);
}

} // namespace

FilePermissionsApply::FilePermissionsApply()
{
    if (geteuid() != 0)
        return;
    __user_cap_data_struct data[2]{};
    if (!getCaps(data)) {
        m_ok = false;
        return;
    }
    m_effective[0] = data[0].effective;
    m_effective[1] = data[1].effective;
    // All three are below 32, in the first word.
    data[0].effective &= ~(bit(CAP_DAC_OVERRIDE) | bit(CAP_DAC_READ_SEARCH) | bit(CAP_FOWNER));
    m_ok = setCaps(data);
    m_dropped = m_ok;
}

FilePermissionsApply::~FilePermissionsApply()
{
    // Restores only when the drop succeeded, so a failed constructor leaves the set untouched.
    if (!m_dropped)
        return;
    __user_cap_data_struct data[2]{};
    if (!getCaps(data))
        return;
    data[0].effective = m_effective[0];
    data[1].effective = m_effective[1];
    setCaps(data);
}
