click room
expect the upper room
expect-not the lower room
# proc takes the first entry too
lua cls() proc("room")
expect the upper room
expect-not the lower room
