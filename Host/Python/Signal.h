// Private to Host/: one event and its handlers.
// A handler that throws does not keep the others from running.
#pragma once

#include "Host/Error.h"
#include "Host/Events.h"

#include <boost/signals2/dummy_mutex.hpp>
#include <boost/signals2/signal_type.hpp>

namespace Host::Python {

template <typename... Arguments>
class Signal {
public:
    Connection connect(std::function<void(Arguments...)> handler)
    {
        const auto connection = m_signal.connect(guarded<Arguments...>(std::move(handler)));
        return Connection([connection] { connection.disconnect(); });
    }

    void operator()(Arguments... arguments) const { m_signal(arguments...); }

private:
    using SingleThreaded = boost::signals2::keywords::mutex_type<boost::signals2::dummy_mutex>;
    typename boost::signals2::signal_type<void(Arguments...), SingleThreaded>::type m_signal;
};

} // namespace Host::Python
