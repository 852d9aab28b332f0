#pragma once

// Wraps the application's style so that the icons a window may never show
// (the menu bar's extension arrow, shown only when the menus overflow a narrow
// window) are read only when first drawn. Reading them at once made Qt load
// every image-format plugin (gif, ico, jpeg) to ask which one reads a PNG, at
// every start-up. Everything else goes to the style the desktop chose.
void deferRarelyShownIcons();
