#include "Platform/Database/PostgresSessions.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <deque>
#include <mutex>
#include <utility>

namespace Db::PostgresSessions {
namespace {

// A handful covers the connections a form opens one after another; more would only hold
// server processes that nothing uses.
constexpr size_t kCapacity = 4;

struct Store {
    std::mutex mutex;
    std::deque<std::pair<std::string, pg_conn*>> idle;  // oldest first
    pid_t owner = ::getpid();

    // A forked child inherits the kept sessions' sockets, which stay its parent's: it forgets
    // them without a word to the server.
    void forgetInherited() {
        if (owner == ::getpid()) return;
        idle.clear();
        owner = ::getpid();
    }

    ~Store() {
        if (owner != ::getpid()) return;
        for (auto& [parameters, session] : idle) PQfinish(session);
    }
};

Store& store() {
    static Store instance;
    return instance;
}

}  // namespace

pg_conn* take(const std::string& parameters) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    s.forgetInherited();
    for (auto it = s.idle.rbegin(); it != s.idle.rend(); ++it) {
        if (it->first != parameters) continue;
        pg_conn* session = it->second;
        s.idle.erase(std::next(it).base());
        return session;
    }
    return nullptr;
}

void keep(const std::string& parameters, pg_conn* session) {
    pg_conn* evicted = nullptr;
    {
        Store& s = store();
        std::lock_guard lock(s.mutex);
        s.forgetInherited();
        s.idle.emplace_back(parameters, session);
        if (s.idle.size() > kCapacity) {
            evicted = s.idle.front().second;
            s.idle.pop_front();
        }
    }
    if (evicted) PQfinish(evicted);
}

void closeAll() {
    std::deque<std::pair<std::string, pg_conn*>> ended;
    {
        Store& s = store();
        std::lock_guard lock(s.mutex);
        s.forgetInherited();
        ended.swap(s.idle);
    }
    for (auto& [parameters, session] : ended) PQfinish(session);
}

}  // namespace Db::PostgresSessions
