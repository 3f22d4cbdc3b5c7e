#pragma once

// The keyring of the private D-Bus session that scripts/keyring-session starts, locked and
// unlocked through gnome-keyring's D-Bus interfaces. Its password is "throwaway".
namespace TestKeyring {

// Locks the "login" collection, as the desktop does when the user locks the keyring.
bool lock();
// Unlocks it again with its password, without any prompt.
bool unlock();
bool isLocked();

} // namespace TestKeyring

// Locks the keyring for its lifetime, or until unlock(); a failed test leaves it unlocked.
class LockedKeyring
{
public:
    LockedKeyring() : m_locked(TestKeyring::lock()) {}
    ~LockedKeyring() { unlock(); }
    LockedKeyring(const LockedKeyring&) = delete;
    LockedKeyring& operator=(const LockedKeyring&) = delete;

    bool locked() const { return m_locked; }
    bool unlock()
    {
        if (m_locked)
            m_locked = !TestKeyring::unlock();
        return !m_locked;
    }

private:
    bool m_locked;
};
