# Each of these runs without end; the watch stops it and the game goes on.
expect ready
lua cls() proc('process')
expect The script ran too long and was stopped
lua cls() proc('boxes')
expect The script ran too long and was stopped
lua cls() proc('handler')
expect The script ran too long and was stopped
lua cls() proc('finalizer')
expect The script ran too long and was stopped
lua cls() proc('pattern')
expect The script ran too long and was stopped
lua cls() pln('still here')
expect still here
