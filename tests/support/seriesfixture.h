// Building exposure series in tests without files, and reading the progress
// messages an operation posts.
#pragma once

#include "services/hdrprogressthread.h"
#include "model/exposureseries.h"
#include "tests/support/harness.h"

#include <memory>
#include <vector>

namespace hdrtest
{
// A series of a fixed size whose preview size is the one the engine's
// preview setting gives; exposures go straight into its list (no loading, no
// sorting, no master choice).
class TestSeries : public CExposureSeries
{
public:
    TestSeries(int width, int height);

    // A new exposure holding `full` (the series' size) and its preview made
    // from it by nearest-pixel sampling. A negative luminance is measured on
    // the full image.
    CExposure* add(const Image& full, float luminance = -1.0f, float globalWeight = 0.5f,
                   const QString& name = QString());
};

// Collects the messages of a progress display that lives as long as this object.
class ProgressMessages
{
public:
    ProgressMessages();
    ~ProgressMessages();
    // How many messages carried exactly this text.
    int count(const QString& text) const;
    // Whether an error message (type 2) contained this text.
    bool hasError(const QString& text) const;
    const std::vector<SMessage>& list() const { return m_list; }

private:
    std::unique_ptr<HDRProgressThread> m_display;
    std::vector<SMessage> m_list;
};
}  // namespace hdrtest
