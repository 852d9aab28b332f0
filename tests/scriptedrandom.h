#pragma once

#include "ui/random.h"

#include <QString>

#include <utility>
#include <vector>

// Hands out a given sequence of draws, each for a given n, and records any
// draw that comes out of order: the order of the draws is part of the game.
class ScriptedRandom final : public RandomSource
{
public:
    // Each step: the n the game must ask for, and the value to hand out.
    void add(int n, int value) { m_steps.emplace_back(n, value); }
    void addAll(int n, const std::vector<int> &values)
    {
        for (int value : values)
            add(n, value);
    }

    void randomize() override { ++m_seedings; }
    std::int32_t drawBelow(std::int32_t n) override
    {
        if (m_next >= m_steps.size()) {
            fail(QString("draw %1 below %2 past the end of the script").arg(m_next).arg(n));
            ++m_next;
            return 0;
        }
        const auto [expected, value] = m_steps[m_next];
        if (expected != n)
            fail(QString("draw %1 was below %2, the script expects below %3").arg(m_next).arg(n).arg(expected));
        ++m_next;
        return value;
    }

    std::size_t consumed() const { return m_next; }
    std::size_t remaining() const { return m_steps.size() - std::min(m_next, m_steps.size()); }
    int seedings() const { return m_seedings; }
    const QString &error() const { return m_error; }

private:
    void fail(const QString &message)
    {
        if (m_error.isEmpty())
            m_error = message;
    }

    std::vector<std::pair<int, int>> m_steps;
    std::size_t m_next = 0;
    int m_seedings = 0;
    QString m_error;
};
