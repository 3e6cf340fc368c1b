#pragma once
// Registers the panels and the shop's item, scroller and page-mark types by class name, with the
// members each binds to like-named children, in declaration order (ComponentRegistry).
namespace game {

void RegisterUIComponents();

}  // namespace game
