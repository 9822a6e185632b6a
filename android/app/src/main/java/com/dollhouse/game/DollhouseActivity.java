// The game's activity: SDL's activity (window, touches, sound, the game's thread running
// SDL_main from libmain.so) plus the hand-over of the activity to the native bridge.
package com.dollhouse.game;

import android.os.Bundle;
import android.util.Log;

import com.dollhouse.bridge.DollhouseBridge;

import org.libsdl.app.SDLActivity;

public class DollhouseActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        // Shared libraries from the dependency prefixes, in load order; the game is "main".
        return new String[] {"c++_shared", "SDL2", "SDL2_image", "SDL2_mixer", "SDL2_ttf", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);  // loads the libraries above
        try {
            DollhouseBridge.setActivity(this);
        } catch (UnsatisfiedLinkError e) {
            // SDL has already shown its own message about the missing library.
            Log.e("dollhouse", "the game's native library is not loaded", e);
        }
    }
}
