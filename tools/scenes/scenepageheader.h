#pragma once
// The head of a scene tool's page: the project's idea and the scene data as
// the panel shows them now, unsaved edits of the scene data panel included.

class ctScenePanel;

namespace Pages {
class PageBuilder;
}

namespace ScenePage {

// Fills @ideacaption, @ideaexplanation, @sdcaption, @sdquadrant,
// @commandment and @isfoolscap.
void setHeader(Pages::PageBuilder& page, const ctScenePanel& panel);

} // namespace ScenePage
