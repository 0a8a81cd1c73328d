#pragma once
// A static notice without arguments: every subscribed handler runs, in subscription order. A raise
// runs over a copy of the list, so a handler may subscribe or unsubscribe during it; subscribing
// and unsubscribing are safe from any thread.
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace TemplateStory {

class Notice {
public:
    using Handler = std::function<void()>;
    using Token = std::uint64_t;

    // The token removes this handler again.
    Token Subscribe(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.emplace_back(++lastToken_, std::move(handler));
        return lastToken_;
    }
    void Unsubscribe(Token token) {
        std::lock_guard lock(mutex_);
        std::erase_if(handlers_, [token](const auto& entry) { return entry.first == token; });
    }
    void Raise() const {
        std::vector<std::pair<Token, Handler>> copy;
        {
            std::lock_guard lock(mutex_);
            copy = handlers_;
        }
        for (const auto& entry : copy) {
            entry.second();
        }
    }
    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<Token, Handler>> handlers_;
    Token lastToken_ = 0;
};

}  // namespace TemplateStory
