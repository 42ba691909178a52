/*
 * Counts what the caches hold. ModelTextures gathers the texture cache's pointers first, then
 * keeps only those model material textures that are among them. Sounds asks the audio system for
 * its count.
 */
#include "bench/ResourceTally.h"

#include <memory>
#include <set>
#include <string>

#include "framework/audio/RyAudioSystem.h"
#include "framework/graphics/RyModel.h"
#include "framework/graphics/RyTexture.h"
#include "game/core/ResourceFactory.h"

size_t ResourceTally::ModelTextures()
{
    const ResourceFactory& resources = ResourceFactory::GetInstance();
    // Collecting the cache's pointers first means a material texture counts only when it is one of
    // the cached textures.
    std::set<const RyTexture*> cached;
    resources.Textures().ForEach(
        [&cached](const std::string&, const std::shared_ptr<RyTexture>& texture) { cached.insert(texture.get()); });
    // A material without a texture of its own has the white one, which is not a file's.
    std::set<const RyTexture*> taken;
    resources.Models().ForEach([&](const std::string&, const std::shared_ptr<RyModel>& model) {
        for (const RyMaterial& material : model->Materials()) {
            if (cached.count(material.BaseColorTex.get()) != 0) {
                taken.insert(material.BaseColorTex.get());
            }
        }
    });
    // The set removes duplicates, so two materials that share one texture count once.
    return taken.size();
}

size_t ResourceTally::Sounds()
{
    return RyAudioSystem::GetInstance().SoundCount();
}
