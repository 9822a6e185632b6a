// dollhouse: the game's executable. Reads the command line and runs the game (app.cpp).
#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>

#include "app/app.hpp"

// Each option is bound to a field of one Options object, so an option left out keeps the default
// set in app.hpp. Parsing must be done before app::run gets its copy. The exit code after parsing
// is the one run returns, or 1 when an exception escapes it.
int main(int argc, char** argv) {
  app::Options o;
  CLI::App cli{"dollhouse: a doll's house to explore and play in"};
  cli.add_flag("--headless", o.headless, "Run without a window or sound device, with a fixed frame step; starts no program (links are logged)");
  // With a script as well, whichever ends first stops the run: 100 here cuts a 500-frame script
  // after frame index 99.
  cli.add_option("--frames", o.frames, "Stop after this many frames (headless default: 300, or the script's end)");
  // Only a value above 0 counts; it wins over the step a script names, which in turn wins over
  // 1/60.
  cli.add_option("--fixed-dt", o.fixedDt, "Seconds of game time per frame (headless default: 1/60)");
  // 0 is the same as no seed, since run seeds only for other values.
  cli.add_option("--seed", o.seed, "Seed of the random source, for reproducible runs");
  cli.add_option("--lang", o.lang, "Language to play in, e.g. zh_CN or en_US (default: the system's)");
  cli.add_option("--data-dir", o.dataDir, "Folder for saved progress (default: $XDG_DATA_HOME/dollhouse)");
  cli.add_option("--scene", o.scene, "Engine scene to start in (assets/scenes/NAME.json)");
  cli.add_option("--dump", o.dump, "Write the state of every object as JSON to this file at the end");
  cli.add_option("--assets", o.assets, "Assets folder (default: the one the build was made from)");
  cli.add_option("--script", o.script, "Play an input script (see the README)");
  cli.add_option("--record", o.record, "Write what the player did as an input script to this file");
  // The --screenshot and --dump paths are used as given, not placed under this folder.
  cli.add_option("--out", o.out, "Folder for a script's screenshots and dumps (default: .)");
  cli.add_option("--screenshot", o.screenshot, "Write a PNG of the last frame to this file");
  cli.add_option("--view-anim", o.viewAnim, "Show a skeleton's animations (headless: write a strip of frames)");
  cli.add_option("--save-clothes-pos", o.saveClothesPos,
                 "Record the suit a dressed figure (a template, e.g. Characters/mao) wears into the clothes position document");
  cli.add_option("--clothes-pos-doc", o.clothesPosDoc,
                 "The clothes position document --save-clothes-pos grows (default: ClothesPosData.json in the data folder)");
  cli.add_option("--width", o.width, "Window (or headless screen) width in pixels");
  cli.add_option("--height", o.height, "Window (or headless screen) height in pixels");
  cli.add_flag("--software", o.software, "Use the software renderer");
  // Hosts given here replace the list from the server settings, which run applies only when this
  // one is empty.
  cli.add_option("--allow-web-host", o.allowWebHosts,
                 "A host whose https pages links may open (behind the parental gate); may be given more than once. None by default");
  cli.add_flag("--agree-privacy", o.agreePrivacy,
               "The grown-up starting the game has read and agreed to the privacy policy (kiosk and test runs): the first-launch privacy screen is not shown");
  cli.add_option("--memory-report", o.memoryReport,
                 "At the end, write where the memory went (process, textures, vector art; sampled as the run went) as JSON");
  // Returns from main with the parser's exit code when parsing throws, so the run never starts;
  // --help takes this path too.
  CLI11_PARSE(cli, argc, argv);
  // The last line of defence: whatever escapes the run is one clear line and exit code 1,
  // never an abort.
  try {
    return app::run(o);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "dollhouse: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "dollhouse: stopped by an unknown error\n");
  }
  return 1;
}
