#pragma once

namespace Vantri
{

/// The one process-wide instance of a manager: made on first use, freed only by an explicit `Destroy`
/// (teardown). Nothing runs at process exit, so no manager outlives another by accident of static
/// destruction order.
template <typename T> class Singleton
{
public:
    /// The instance, created with `new T()` on first use.
    static T* Get()
    {
        if (!instance)
        {
            instance = new T();
        }
        return instance;
    }
    /// The instance if one exists, else null; never creates one.
    static T* Find() { return instance; }
    /// Frees the instance; the next `Get` makes a new one.
    static void Destroy()
    {
        T* doomed = instance;
        instance = nullptr;
        delete doomed;
    }

private:
    static inline T* instance = nullptr;
};

} // namespace Vantri
