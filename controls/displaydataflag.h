#pragma once
// The displayData flag of the bound controls. A host raises it right before it
// puts a value of the current row into the control by program; raising it
// also binds the control to the row that the state object names at that
// moment, so that the writer's next changes go to the row whose value is shown
// (the value set may equal the one shown, and then no change arrives).

#include <functional>

class DisplayDataFlag {
public:
    explicit DisplayDataFlag(std::function<void()> onRaised) : m_onRaised(std::move(onRaised)) {}
    DisplayDataFlag(const DisplayDataFlag&) = delete;

    DisplayDataFlag& operator=(bool raised)
    {
        m_value = raised;
        if (raised && m_onRaised)
            m_onRaised();
        return *this;
    }
    operator bool() const { return m_value; }

private:
    bool m_value = false;
    std::function<void()> m_onRaised;
};
