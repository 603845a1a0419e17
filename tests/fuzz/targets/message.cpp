// The push-message reader: any file in the inbox reads as a message or gives a reason to reject it.
// seeds: tests/scripts/engine/messages tests/scripts/game/push
#include "sdk/messaging/MessageFile.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::Scratch scratch;
    const sdk::MessageFileResult result = sdk::readMessageFile(scratch.write("m.json", fuzz::text(data, size)));
    if (result.message.has_value() == !result.problem.empty()) __builtin_trap(); // both or neither
    return 0;
}
