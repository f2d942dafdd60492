#pragma once

namespace engine {
class Registry;
}

namespace sdk {

// Registers the SDK's components (Kavaro, OpenAdsManager, ByteBrewHelper, Kavaro_AppsFlyer)
// and their scene fields.
void RegisterSdkComponents(engine::Registry& registry);

}  // namespace sdk
