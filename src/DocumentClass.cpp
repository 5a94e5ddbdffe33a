/*
 * Builds the document object and adds it to the container before booting the engine, then
 * dispatches "addedToStage" on it. The caller gets both the object and the engine, which the
 * document does not keep.
 */
#include "DocumentClass.hpp"

#include "qub/Error.hpp"
#include "qub/QUB.hpp"
#include "stage/DisplayObjectContainer.hpp"
#include "stage/Event.hpp"

DocumentClass::Created DocumentClass::create(const std::shared_ptr<stage::DisplayObjectContainer>& container,
                                             std::optional<std::string_view> romText) {
    if (!container) throw qub::Error("The document needs a container");
    Created created;
    created.document = std::make_shared<DocumentClass>(Token{});
    container->addChild(created.document);
    created.engine = created.document->boot(romText);
    created.document->dispatchEvent(stage::Event{stage::Event::ADDED_TO_STAGE});
    return created;
}
