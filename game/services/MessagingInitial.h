#pragma once
#include <memory>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace game {

/// The push-message hook. On its first frame it asks the messaging service to check its dependencies;
/// when they are available it subscribes to registration tokens and messages.
///
/// The service calls the handlers on a thread of its own: they touch no game state, only the logs, the
/// analytics facade and a hand-over list of links. A message opened from a notification has each data
/// value opened as a link, on the main thread at the next frame: only http and https links, each value at
/// most once per run, through the platform (never a shell). The logs name a value's key and the link's
/// host, never the whole value.
class MessagingInitial : public engine::Component {
public:
    static void reflect(engine::TypeBuilder<MessagingInitial>&);

protected:
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    struct Hook; ///< the part the service's thread shares; outlives the component while handlers hold it

    void openHandedLinks();

    std::shared_ptr<Hook> m_hook;
};

} // namespace game
