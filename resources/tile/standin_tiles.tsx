<?xml version="1.0" encoding="UTF-8"?>
<!-- The stand-in tileset of every generated map: ground, slopes, skyline and planks. -->
<tileset version="1.10" tiledversion="1.10.2" name="standin_tiles" tilewidth="32" tileheight="32" tilecount="8" columns="4">
 <image source="standin_tiles.png" width="128" height="64"/>
</tileset>
