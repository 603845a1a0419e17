/*
 * Fills the registry it is given with the engine layer's component classes, tying each C++ class
 * to a text name. It keeps no state of its own; everything goes into the caller's TypeRegistry.
 * GameObject::addComponent<T>() looks its class up in the world's registry, so registration has to
 * come before objects are built.
 */
#include "engine/EngineTypes.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Fog.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MotionBlur.h"
#include "engine/render/ParticleCue.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticleTrigger.h"
#include "engine/render/Sky.h"
#include "engine/render/WaterSurface.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/FirstFocus.h"
#include "engine/ui/Image.h"
#include "engine/ui/OptionsScreen.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

// Each name is a plain string, written apart from the class. Renaming a class therefore leaves its
// registered name as it was until the string is changed too.
void registerEngineTypes(TypeRegistry& types) {
    types.add<Canvas>("Canvas");
    types.add<RectLayout>("RectLayout");
    types.add<Text>("Text");
    types.add<Image>("Image");
    types.add<Button>("Button");
    types.add<ValueControl>("ValueControl");
    types.add<Slider>("Slider");
    types.add<Scrollbar>("Scrollbar");
    types.add<OverlayPainter>("OverlayPainter");
    types.add<FirstFocus>("FirstFocus");
    types.add<OptionsScreen>("OptionsScreen");

    // From here on come the types outside the UI: animation, sound, rendering, scene loading and
    // particles.
    types.add<AnimationClip>("AnimationClip");
    types.add<Animator>("Animator");
    types.add<AudioSource>("AudioSource");
    types.add<AudioListener>("AudioListener");
    types.add<Camera>("Camera");
    types.add<MeshRenderer>("MeshRenderer");
    types.add<Light>("Light");
    types.add<Fog>("Fog");
    types.add<MotionBlur>("MotionBlur");
    types.add<SceneLoader>("SceneLoader");
    types.add<WaterSurface>("WaterSurface");
    types.add<Sky>("Sky");
    types.add<ParticleEmitter>("ParticleEmitter");
    types.add<ParticleTrigger>("ParticleTrigger");
    types.add<ParticleCue>("ParticleCue");
}

} // namespace engine
